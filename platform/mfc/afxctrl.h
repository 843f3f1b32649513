// The control wrappers of the MFC class library.
#pragma once

#include "afxbutton.h"
#include "afxcombo.h"
#include "afxcommon.h"
#include "afxedit.h"
#include "afxlistbox.h"
#include "afxlistctrl.h"
#include "afxprop.h"
#include "afxstatic.h"
