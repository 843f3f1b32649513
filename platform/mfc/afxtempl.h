// The collection templates of the MFC class library.
#pragma once

#include "afxarray.h"
#include "afxmap.h"
