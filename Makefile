# The two commands: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
BUILD_TYPE ?= Release
CMAKE_FLAGS ?=
# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
ASAN_BUILD ?= build-asan
# The drawing layer with its plain C++ pixel kernels, as a target without SSE2
# builds it: only the tests labelled `drawing` (the drawing layer, tile
# drawing and the golden frames) are built and run.
NOSIMD_BUILD ?= build-nosimd
NOSIMD_TARGETS := gdi_tests gdiplay render_tests render_frame_tests
# The Windows build, cross-built with mingw-w64 and tested under Wine in a
# prefix of its own, made afresh by each test run.
WINDOWS_BUILD ?= build-windows
WINDOWS_PREFIX := $(CURDIR)/$(WINDOWS_BUILD)/wine
WINE_ENV := WINEPREFIX=$(WINDOWS_PREFIX) WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# libFuzzer targets, built with clang and the same sanitizers.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := strokes gdiscript view commandline frames

# Any report ends the test that made it, and with it the run.
SANITIZER_ENV := ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp

.PHONY: all deps configure build run test test-nosimd test-windows windows bench install clean asan-build fuzz-build fuzz

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD)

run: build
	@scripts/run $(BUILD)/app/tavelo

test: build
	@cd $(BUILD) && ctest --output-on-failure --timeout 600
	@$(MAKE) --no-print-directory asan-build
	@cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure --timeout 1200
	@$(MAKE) --no-print-directory test-windows

test-nosimd: deps
	@cmake -S . -B $(NOSIMD_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DTAVELO_SIMD=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(NOSIMD_BUILD) --target $(NOSIMD_TARGETS)
	@cd $(NOSIMD_BUILD) && ctest -L drawing --output-on-failure --timeout 600

windows: deps
	@cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(WINDOWS_BUILD)

# Wine's first start in a prefix is slow, so the prefix is made once and its
# server kept running while CTest starts each test.
test-windows: windows
	@$(WINE_ENV) wineserver -k 2>/dev/null || true
	@rm -rf $(WINDOWS_PREFIX) && mkdir -p $(WINDOWS_PREFIX)
	@$(WINE_ENV) wineserver -p
	@$(WINE_ENV) wineboot -i 2>/dev/null
	@cd $(WINDOWS_BUILD) && $(WINE_ENV) ctest --output-on-failure --timeout 600; \
		status=$$?; $(WINE_ENV) wineserver -k; exit $$status

asan-build: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVELO_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD)

fuzz-build: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DTAVELO_SANITIZE=ON -DTAVELO_FUZZ=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) --target $(addprefix fuzz_,$(FUZZ_TARGETS))

# Each target runs for FUZZ_SECONDS from the committed inputs; what it finds is
# kept in $(FUZZ_BUILD)/artifacts and fails the run.
fuzz: fuzz-build
	@for t in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/artifacts/$$t && \
		echo "fuzz_$$t: $(FUZZ_SECONDS) s" && \
		$(SANITIZER_ENV) $(FUZZ_BUILD)/tests/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) \
			-timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
			-artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t/ \
			$(FUZZ_BUILD)/corpus/$$t tests/fuzz/regressions/$$t 2>$(FUZZ_BUILD)/fuzz_$$t.log \
		|| { tail -n 60 $(FUZZ_BUILD)/fuzz_$$t.log; exit 1; }; \
		grep -E '^stat::(number_of_executed_units|new_units_added)' $(FUZZ_BUILD)/fuzz_$$t.log; \
	done

bench: build
	@for b in $(BUILD)/bench/*/bench_*; do $$b; done

install: build
	@cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(NOSIMD_BUILD) $(WINDOWS_BUILD)
