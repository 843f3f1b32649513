// The machine as the service sees it: the network adapters' keys in the
// registry, read at each request (adapters come and go).
#pragma once

#include "RequestCheck.h"

namespace RegService {

class RegistryMachine : public Machine {
public:
    bool AdapterHardwareId(const std::string& instance, std::string* hardwareId) const override;
    bool InterfaceAdapter(const std::string& interfaceId, std::string* instance) const override;
};

}  // namespace RegService
