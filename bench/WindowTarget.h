// The frame benchmark's --window mode: the frames are drawn by the renderer a window gets
// (SDL's first accelerated renderer, OpenGL under X) instead of the headless software target.
// Needs a display (a virtual one will do).
#pragma once

#include <string>

struct SDL_Renderer;

namespace bench {

/// Opens a 1280×720 window and its accelerated renderer; false (with the reason) when there
/// is none to be had.
bool openWindowTarget(std::string& why);
/// The window's renderer, or null outside --window mode.
SDL_Renderer* windowRenderer();
/// The name of the window's renderer ("opengl", ...).
std::string windowRendererName();
/// Closes the window.
void closeWindowTarget();

}  // namespace bench
