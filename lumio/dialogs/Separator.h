// CSeparator: a static control drawn as a 3-D line with its caption over
// it; a vertical line when it is taller than wide.
#pragma once

#include "platform/mfc/afxwin.h"

class CSeparator : public CStatic {
protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
