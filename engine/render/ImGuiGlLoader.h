#pragma once
// Forced into ImGui's GL backend: GL through epoxy, and no polygon mode, which GLES lacks, so
// the one backend draws on a desktop GL 3.3 context and on a GLES 3.0 one (--gles) alike.
#include <epoxy/gl.h>
#undef GL_POLYGON_MODE
