// The formats that the registry in programformat.cpp hands out, one class each.
#pragma once

#include "doc/programformat.h"

const IProgramFormat& JsonFormat();
const IProgramFormat& WifFormat();
