// The MFC class library as this suite uses it: include this one header.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "afxdc.h"
#include "afxdd.h"
#include "afxdlg.h"
#include "afxgdi.h"
#include "afxmenu.h"
#include "afxobj.h"
#include "afxstr.h"
#include "afxtempl.h"
#include "afxthread.h"
#include "afxtypes.h"
#include "afxwinapp.h"
#include "afxwnd.h"
#include "afxctrl.h"
