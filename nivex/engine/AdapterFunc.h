// AdapterFunc: the driver-access primitives of the selected adapter's device.
#pragma once

namespace AdapterFunc {

// 1 when the device file of the path opens (the handle is closed at once);
// 0 for a null or empty path or a device that does not open.
int IsDeviceExist(const char* devicePath);

}  // namespace AdapterFunc
