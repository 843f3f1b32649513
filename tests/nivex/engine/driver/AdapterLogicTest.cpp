// The pure parts of the adapter look-ups: HWID.ini reading, the driver file
// table, ImagePath forms and DevCon's command line.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <string>
#include <vector>

#include "AdapterEnum.h"
#include "AdapterFunc.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// Checks the adapter look-ups that need no hardware, by handing fixed input to static functions of
// AdapterFunc and AdapterEnum and comparing with literal answers. The first test goes through a
// real file: ReadIni writes the text beside the test program, has it parsed into the record list
// that HwIds owns, and deletes it again. The other tests are tables or single calls on strings and
// numbers, so they share no state and can run in any order.
struct HwIds {
    // Backing store for the list: 4 bytes ahead of the records, then the records. The 0xCD fill
    // makes a record the reader left untouched differ from a zeroed one, and a capacity of 0 still
    // gets room for one record.
    std::vector<unsigned char> buffer;
    VdAdapterList* list;
    explicit HwIds(int capacity) : buffer(4 + sizeof(VdAdapterInfo) * (capacity > 0 ? capacity : 1), 0xCD)
    {
        list = reinterpret_cast<VdAdapterList*>(buffer.data());
    }
};

int ReadIni(const std::string& text, HwIds* ids, int capacity)
{
    // The result is held in n so that the file is gone before the caller's assertions run; a
    // failed check therefore leaves nothing behind for the next case.
    const std::string path = ExeDir() + "hwid-case.ini";
    WriteTextFile(path, text);
    int n = AdapterFunc::ReadHwIdListFrom(path.c_str(), ids->list, capacity);
    DeleteFileIfAny(path);
    return n;
}

}  // namespace

TEST(AdapterLogicTest, HwIdIniSectionsGapsCaseAndCapacity)
{
    const std::string ini =
        "[VNK10]\r\nDeviceID_1=pci\\ven_1d6a&dev_0101\r\n"
        "[VNK31]\r\nDeviceID_1=Usb\\Vid_1D6A&Pid_3071\r\nDeviceID_3=USB\\VID_1D6A&PID_9999\r\n"
        "[VNK40]\r\nDeviceID_2=PCI\\VEN_1D6A&DEV_0002\r\n"
        "[VNK33]\r\nDeviceID_1=USB\\VID_1D6A&PID_3300\r\nDeviceID_2=USB\\VID_1D6A&PID_3301\r\n"
        "[Other]\r\nDeviceID_1=USB\\VID_0000&PID_0000\r\n";
    // Room for eight, but four are found: one in VNK10, one in VNK31 and two in VNK33. VNK40 has
    // no DeviceID_1 and yields nothing, nor does the section named Other.
    HwIds ids(8);
    ASSERT_EQ(ReadIni(ini, &ids, 8), 4);
    const struct {
        const char* id;
        int family;
        int pci;
    } expected[] = {
        {"PCI\\VEN_1D6A&DEV_0101", 0, 1},  // upper-cased
        {"USB\\VID_1D6A&PID_3071", 5, 0},  // key 3 stands after a gap: not read
        {"USB\\VID_1D6A&PID_3300", 7, 0},  // sections in family order, not file order
        {"USB\\VID_1D6A&PID_3301", 7, 0},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(ids.list->Adapters[i].HardwareId, expected[i].id) << i;
        EXPECT_EQ(ids.list->Adapters[i].ChipFamily, expected[i].family) << i;
        EXPECT_EQ(ids.list->Adapters[i].IsPci, expected[i].pci) << i;
    }

    // Four identifiers against two places give the error code instead of a count, so a caller must
    // test for it before using the result as a loop limit.
    HwIds small(2);
    EXPECT_EQ(ReadIni(ini, &small, 2), NIVR_ERROR_BUFFER_TOO_SMALL);
    EXPECT_STREQ(small.list->Adapters[1].HardwareId, "USB\\VID_1D6A&PID_3071") << "the records that fit are filled";
    // Having nothing to store is success even with no capacity: empty text and a missing file both
    // count 0.
    HwIds none(0);
    EXPECT_EQ(ReadIni("", &none, 0), 0);
    EXPECT_EQ(AdapterFunc::ReadHwIdListFrom((ExeDir() + "missing.ini").c_str(), none.list, 0), 0);
}

TEST(AdapterLogicTest, FamiliesAndDriverFileNames)
{
    // Indexed by family number: 0, 2, 4 and 8 are PCI. The comparison is with exactly 1 or 0, not
    // just any true value.
    const int pci[] = {1, 0, 1, 0, 1, 0, 0, 0, 1};
    for (int f = 0; f < 9; ++f)
        EXPECT_EQ(AdapterEnum::IsPciFamily(f), pci[f]) << f;
    EXPECT_STREQ(AdapterEnum::SectionName(1), "VNK10USB");
    // Families run from 0 to 8, so 9 is the first number past the table and must give a null
    // pointer, not a read beyond the end.
    EXPECT_EQ(AdapterEnum::SectionName(9), nullptr);

    // The name depends on family, Windows version and the 64-bit flag together: family 5 gives
    // netvk30ux.sys on 64-bit Windows 7 and netvk30u.sys on the 32-bit one. An empty string means
    // no driver file, either for that Windows version or for a family out of range.
    const struct {
        int family;
        int os;
        bool wow64;
        const char* name;
    } cases[] = {
        {5, VD_OS_WIN7_X64, true, "\\drivers\\netvk30ux.sys"}, {5, VD_OS_WIN7, false, "\\drivers\\netvk30u.sys"},
        {1, VD_OS_VISTA_X64, true, "\\drivers\\netvk10u64.sys"}, {8, VD_OS_WINXP, false, "\\drivers\\vnk30.sys"},
        {3, VD_OS_NT52_X64, false, "\\drivers\\vnk21.sys"},     {2, VD_OS_WIN2000, false, "\\drivers\\vnk20.sys"},
        {0, VD_OS_WIN98, false, "\\vnk109x.sys"},               {4, VD_OS_NT52, false, "\\vnk309x.sys"},
        {4, VD_OS_WIN95, false, ""},                            {9, VD_OS_WIN7, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdapterEnum::DriverFileName(c.family, c.os, c.wow64), c.name) << c.family << " " << c.os;
}

TEST(AdapterLogicTest, ImagePathForms)
{
    const std::string win = "C:\\windows";
    const struct {
        const char* image;
        const char* file;
    } cases[] = {
        {"\\SystemRoot\\system32\\DRIVERS\\a.sys", "C:\\windows\\system32\\DRIVERS\\a.sys"},
        {"\\systemroot\\system32\\drivers\\a.sys", "C:\\windows\\system32\\drivers\\a.sys"},
        {"system32\\DRIVERS\\a.sys", "C:\\windows\\system32\\DRIVERS\\a.sys"},
        {"%SystemRoot%\\system32\\drivers\\a.sys", "C:\\windows\\system32\\drivers\\a.sys"},
        {"\\??\\D:\\drivers\\a.sys", "D:\\drivers\\a.sys"},
        {"D:\\drivers\\a.sys", "D:\\drivers\\a.sys"},
        {"\\system32\\a.sys", "C:\\windows\\system32\\a.sys"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdapterEnum::ResolveImagePath(c.image, win), c.file) << c.image;
}

TEST(AdapterLogicTest, DevConCommandLineKeepsTheIdentifierOneArgument)
{
    const struct {
        int enable;
        const char* id;
        const char* line;
    } cases[] = {
        {1, "USB\\VID_1D6A&PID_3071", "\"C:\\p\\DevCon.exe\" enable \"USB\\VID_1D6A&PID_3071\""},
        {0, "PCI\\VEN_1D6A", "\"C:\\p\\DevCon.exe\" disable \"PCI\\VEN_1D6A\""},
        {1, "USB\\X\" /r \"Y", "\"C:\\p\\DevCon.exe\" enable \"USB\\X\\\" /r \\\"Y\""},
        {1, "A\\\"B", "\"C:\\p\\DevCon.exe\" enable \"A\\\\\\\"B\""},
        {0, "ENDS\\", "\"C:\\p\\DevCon.exe\" disable \"ENDS\\\\\""},
        {1, "", "\"C:\\p\\DevCon.exe\" enable \"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdapterEnum::DevConCommandLine("C:\\p\\DevCon.exe", c.enable, c.id), c.line) << c.id;
}

TEST(AdapterLogicTest, BoundedCopies)
{
    // Eight bytes hold seven characters and the terminator. CopyBounded refuses an eighth
    // character and leaves an empty string, never a partial one, whereas CopyCut keeps the first
    // seven.
    char field[8];
    EXPECT_TRUE(AdapterEnum::CopyBounded(field, sizeof field, "1234567"));
    EXPECT_STREQ(field, "1234567");
    EXPECT_FALSE(AdapterEnum::CopyBounded(field, sizeof field, "12345678"));
    EXPECT_STREQ(field, "");
    AdapterEnum::CopyCut(field, sizeof field, "123456789");
    EXPECT_STREQ(field, "1234567");
    char instance[8];
    // The instance is the part after the backslash, here 0007. Text without a backslash is
    // refused.
    EXPECT_TRUE(AdapterEnum::DriverInstanceOf("{4D36E972-E325-11CE-BFC1-08002BE10318}\\0007", instance, 8));
    EXPECT_STREQ(instance, "0007");
    EXPECT_FALSE(AdapterEnum::DriverInstanceOf("007", instance, 8));
    EXPECT_EQ(AdapterFunc::IsWapiDevice("USB\\VID_1D6A&PID_3071"), NIVR_ERROR_WAPI_NOT_SUPPORTED);
}
