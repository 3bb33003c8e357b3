#pragma once

namespace VelmTest
{

// Counts the GL objects the game makes (vertex arrays, buffers, textures, shaders,
// programs, framebuffers and the like) through GLEW's entry points, by standing in for
// them. Starts from 0 at each call of StartCountingGLObjects; the GL context must be
// current and GLEW initialised. The GUI layer loads its own entry points and is not seen.
void StartCountingGLObjects();
long GLObjectsMade();
// Puts GLEW's own entry points back.
void StopCountingGLObjects();

} // namespace VelmTest
