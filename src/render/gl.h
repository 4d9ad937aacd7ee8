#pragma once
// OpenGL 3.3 core entry points. Mesa's libGL exports every core function, so they are called
// directly (GL_GLEXT_PROTOTYPES comes from the build) instead of through a loader.

#include <GL/gl.h>
#include <GL/glext.h>
