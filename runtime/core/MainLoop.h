#pragma once
#include <functional>

namespace rt {

// Runs `frame` until it returns false, then `finish`, whose result is the program's exit code.
// On the desktop this is a plain loop and returns that code. In a browser a frame must hand control
// back to the page, so the frames are driven by its animation callback instead: RunMainLoop never
// returns there, and the program exits (with finish's code) once the frames are over.
int RunMainLoop(std::function<bool()> frame, std::function<int()> finish);

}  // namespace rt
