#pragma once

namespace render {

// How the view composes its frames. Fast keeps what earlier frames left
// (the frame memo, the tones, the partial redraw, the stamps) wherever that
// gives the pixels drawing gives; Plain draws every frame anew, call by
// call, and keeps nothing; Checked composes each frame both ways and stops
// at the first difference.
enum class RenderMode { Fast, Plain, Checked };

// TAVELO_PLAIN=1 asks for Plain, and otherwise TAVELO_CHECK_FRAMES=1 for
// Checked (=0 for Fast, in a build that checks by default).
RenderMode RenderModeFromEnvironment();

}
