/*
 * Keeps the program's menu, accelerators, strings, about dialog and version block as compile-time
 * tables, and finds each resource by its numeric identifier. The framework is handed one table of
 * function pointers; every lookup goes through it to a small function that compares or switches on
 * the identifier. An unknown identifier is no error: it gives an empty span, an empty text or a
 * null pointer. The tables are constants with static storage, so references to them hold for the
 * program's whole life.
 */
#include "res/Resources.h"

#include "platform/framework/AfxRes.h"
#include "platform/framework/ResourceTable.h"
#include "res/Embedded.h"
#include "res/Resource.h"

#include <array>

namespace res {

namespace {

// Virtual-key codes of the keys the accelerators use.
constexpr int VK_BACK = 0x08;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F6 = 0x75;

constexpr MenuItem kSeparator{"", 0};

constexpr std::array kFileItems{
    kSeparator,
    MenuItem{"印刷...\tCtrl+P(&P)", ID_FILE_PRINT},
    MenuItem{"印刷プレビュー(&V)", ID_FILE_PRINT_PREVIEW},
    MenuItem{"プリンタの設定(&R)...", ID_FILE_PRINT_SETUP},
    kSeparator,
    MenuItem{"アプリケーションの終了(&X)", ID_APP_EXIT},
};

// The commands here must match CTaveloView::Scenes() in number and order; a test compares the two
// lists, so an item added here needs its row there at the same place.
constexpr std::array kViewItems{
    MenuItem{"タイトル表示", ID_VIEW_TITLE},
    MenuItem{"展開１", ID_VIEW_SCENE1},
    MenuItem{"展開２", ID_VIEW_SCENE2},
    MenuItem{"展開３", ID_VIEW_SCENE3},
    MenuItem{"展開４", ID_VIEW_SCENE4},
    MenuItem{"展開５", ID_VIEW_SCENE5},
    MenuItem{"展開６", ID_VIEW_SCENE6},
    MenuItem{"展開７", ID_VIEW_SCENE7},
};

constexpr std::array kHelpItems{
    MenuItem{"バージョン情報 Tavelo(&A)...", ID_APP_ABOUT},
};

constexpr std::array kMainMenu{
    MenuPopup{"ファイル(&F)", kFileItems},
    MenuPopup{"表示(&V)", kViewItems},
    MenuPopup{"ヘルプ(&H)", kHelpItems},
};

constexpr int kCtrl = Accelerator::Ctrl;
constexpr int kShift = Accelerator::Shift;
constexpr int kAlt = Accelerator::Alt;

// The edit commands have two key sets each: Ctrl+Z and Alt+Backspace both send ID_EDIT_UNDO.
// Letter keys are written as capitals because their virtual-key codes equal the capital's ASCII
// code. A modifier of 0 means the key alone.
constexpr std::array kMainAccelerators{
    Accelerator{kCtrl, 'N', ID_FILE_NEW},
    Accelerator{kCtrl, 'O', ID_FILE_OPEN},
    Accelerator{kCtrl, 'S', ID_FILE_SAVE},
    Accelerator{kCtrl, 'P', ID_FILE_PRINT},
    Accelerator{kCtrl, 'Z', ID_EDIT_UNDO},
    Accelerator{kCtrl, 'X', ID_EDIT_CUT},
    Accelerator{kCtrl, 'C', ID_EDIT_COPY},
    Accelerator{kCtrl, 'V', ID_EDIT_PASTE},
    Accelerator{kAlt, VK_BACK, ID_EDIT_UNDO},
    Accelerator{kShift, VK_DELETE, ID_EDIT_CUT},
    Accelerator{kCtrl, VK_INSERT, ID_EDIT_COPY},
    Accelerator{kShift, VK_INSERT, ID_EDIT_PASTE},
    Accelerator{0, VK_F6, ID_NEXT_PANE},
    Accelerator{kShift, VK_F6, ID_PREV_PANE},
};

// The IDR_MAINFRAME text is seven fields split by newlines and read by position, as MFC document
// templates do. An empty field must keep its newline, or the fields after it shift. New rows go in
// by identifier, since Strings() promises that order.
constexpr std::array kStrings{
    StringEntry{IDR_MAINFRAME, "Tavelo\n\nTavelo\n\n\nTavelo.Document\nTavelo.Document"},
    StringEntry{AFX_IDS_APP_TITLE, "Tavelo"},
};

constexpr std::array kAboutControls{
    DialogControl{DialogControl::Kind::Icon, "", IDR_MAINFRAME, 11, 17, 20, 20, -1},
    DialogControl{DialogControl::Kind::StaticText, "Tavelo Version 1.0", 0, 40, 10, 119, 8, -1},
    DialogControl{DialogControl::Kind::StaticText, "Copyright (C) 2026", 0, 40, 25, 119, 8, -1},
    DialogControl{DialogControl::Kind::DefaultButton, "OK", 0, 178, 7, 50, 16, IDOK},
};

constexpr DialogTemplate kAboutDialog{
    "バージョン情報 Tavelo", 0, 0, 235, 55, "MS UI Gothic", 9, kAboutControls,
};

constexpr VersionInfo kVersion{
    .fileVersion = "1.0.0.1",
    .productVersion = "1.0.0.1",
    .fileDescription = "Animation work ",
    .internalName = "Tavelo.exe",
    .originalFilename = "Tavelo.exe",
    .productName = "Tavelo",
    .companyName = "Tavelo Project",
    .legalCopyright = "Copyright (C) 2026 Tavelo Project",
};

std::span<const MenuPopup> MenuById(UINT id)
{
    return id == IDR_MAINFRAME ? MainMenu() : std::span<const MenuPopup>();
}

std::span<const Accelerator> AcceleratorsById(UINT id)
{
    return id == IDR_MAINFRAME ? MainAccelerators() : std::span<const Accelerator>();
}

// Gives a pointer, not a reference like AboutDialog(), so that an unknown identifier can be
// answered with null.
const DialogTemplate* DialogById(UINT id) { return id == IDD_ABOUTBOX ? &kAboutDialog : nullptr; }

// The menu, accelerators and dialog need the ById adapters because their public accessors take no
// identifier; String, Icon and Bitmap already have the right form and are entered directly.
constexpr ResourceTable kTable{
    .menu = &MenuById,
    .accelerators = &AcceleratorsById,
    .string = &String,
    .dialog = &DialogById,
    .icon = &Icon,
    .bitmap = &Bitmap,
};

} // namespace

const ResourceTable& Table() { return kTable; }

std::span<const MenuPopup> MainMenu() { return kMainMenu; }

std::span<const Accelerator> MainAccelerators() { return kMainAccelerators; }

std::span<const StringEntry> Strings() { return kStrings; }

// A linear search; were an identifier listed twice, the first row would win. The returned view
// points into a string literal, so it may be kept.
std::string_view String(UINT id)
{
    for (const StringEntry& entry : kStrings) {
        if (entry.id == id)
            return entry.text;
    }
    return {};
}

const DialogTemplate& AboutDialog() { return kAboutDialog; }

const VersionInfo& Version() { return kVersion; }

// An empty span has two causes a caller cannot tell apart: an identifier not listed here, or a
// listed file that was missing from the tree at build time.
std::span<const std::uint8_t> Icon(UINT id)
{
    switch (id) {
    case IDR_MAINFRAME: return embedded::MainIcon();
    case IDI_DOCUMENT: return embedded::DocumentIcon();
    default: return {};
    }
}

std::span<const std::uint8_t> Bitmap(UINT id)
{
    switch (id) {
    case IDB_TITLE: return embedded::TitleBitmap();
    case IDB_TITLE_MASK: return embedded::TitleMaskBitmap();
    case IDB_BANNER: return embedded::BannerBitmap();
    case IDB_BANNER_MASK: return embedded::BannerMaskBitmap();
    default: return {};
    }
}

} // namespace res
