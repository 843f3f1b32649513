// What a page or panel may ask of the main dialog it lives in, besides the
// messages the main dialog routes (MainRouteKeys.h). The main dialog
// implements it; pages reach it through CLumioPage::MainLink and never
// include the main dialog's class.
#pragma once

class IMainDialogLink {
public:
    // Shows a panel of the lower frame (a code of PanelCodes.h).
    virtual void ShowPanel(int code) = 0;
    // Whether that panel is the one shown.
    virtual bool PanelShown(int code) const = 0;

protected:
    ~IMainDialogLink() = default;
};
