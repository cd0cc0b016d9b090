// Unit MyFunc: stateless text and number conversions, plane geometry, curve crossings, text
// operations, and the platform seams (code page, executable path, files, Esc key). This header
// brings in all of them; each part has its own header beside it.
#pragma once

#include "myfunc/Conversions.h"
#include "myfunc/Crossings.h"
#include "myfunc/Geometry.h"
#include "myfunc/GeometryTypes.h"
#include "myfunc/Platform.h"
#include "myfunc/TextCodec.h"
#include "myfunc/TextOps.h"
#include "myfunc/Tolerances.h"
