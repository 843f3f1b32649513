// The hidden window's link as a page test hands it: it keeps its watchers,
// tells the adapter's mode as the test sets it, and answers the rest with
// nothing.
#pragma once

#include <algorithm>
#include <vector>

#include "lumio/links/HiddenWindowLink.h"
#include "lumio/links/HiddenWindowWatch.h"

class QuietHiddenLink : public IHiddenWindowLink {
public:
    bool modeReady = true;
    std::vector<IHiddenWindowWatcher*> watchers;

    HWND Handle() const override { return nullptr; }
    void ArmDelayedConnect() override {}
    bool ReconnectWithCurrentProfile() override { return false; }
    bool ConnectWithWpsCredentials() override { return false; }
    bool CurrentProfileJoinsByBssid() override { return false; }
    EapConfigRecord& EapConfig() override { return eap; }
    void StopRetryConnect() override {}
    void ConnectWpsProfile() override {}
    bool ModeReady() const override { return modeReady; }
    void Watch(IHiddenWindowWatcher* watcher) override { watchers.push_back(watcher); }
    void Unwatch(IHiddenWindowWatcher* watcher) override
    {
        watchers.erase(std::remove(watchers.begin(), watchers.end(), watcher), watchers.end());
    }

private:
    EapConfigRecord eap;
};
