/*
 * Checks the rules behind the CCX page: packing options into the stored 32-bit word and back, the
 * way one switch changes others, and the texts and limits of the diagnostic part. Options pass
 * from CcxOptions through CcxWordWithOptions into a word, and CcxOptionsOf reads them out again.
 * The Switched functions work on a CcxOptions in place and expect the changed field to be set
 * before the call. The remaining tests feed fixed rows to functions that turn input or messages
 * into values and texts.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "lumio/ccx/CcxPageRules.h"
#include "lumio/util/CcxWord.h"

TEST(CcxOptions, ComposedFromTheStoredWord)
{
    CcxOptions off;
    // Starting from all ones shows what is touched: bits 0 to 4, 6, 7, 26 and 27 are cleared, and
    // the others come out set.
    EXPECT_EQ(0xF3FFFF20u, CcxWordWithOptions(0xFFFFFFFFu, off));

    CcxOptions cckm;
    cckm.ccx = 1;
    cckm.cckm = 1;
    cckm.limit = 0;
    // Bits 0 and 1 set; bits 5, 8-15 and 29-31 of the stored word kept.
    EXPECT_EQ(0xE000FF23u, CcxWordWithOptions(0xFFFFFFFFu, cckm));
    EXPECT_EQ(0x00000003u, CcxWordWithOptions(0, cckm));

    CcxOptions all;
    all.ccx = all.cckm = all.radioMeasure = all.nonServing = all.cac = all.networkEap = all.rotation = 1;
    all.mfp = all.rfRoaming = all.drasticRoaming = 1;
    all.limit = 1023;
    // The seven flags of the low byte join the stored bit 5 to make 0xFF, and 0x46 is kept from
    // the stored word. The limit 1023 fills bits 16 to 25 (0x03FF0000), and mfp, rfRoaming and
    // drasticRoaming take bits 26 to 28 (0x1C000000), together 0x1FFF.
    const uint32_t word = CcxWordWithOptions(0x00004620u, all);
    EXPECT_EQ(0x1FFF46FFu, word);  // bit 5 kept as stored
    const CcxOptions back = CcxOptionsOf(word);
    EXPECT_EQ(1023, back.limit);
    EXPECT_EQ(1, back.drasticRoaming);
    EXPECT_EQ(1, back.rfRoaming);
    EXPECT_EQ(1, back.mfp);
    // Non-serving measurement needs radio measurement.
    all.radioMeasure = 0;
    EXPECT_EQ(0u, CcxWordWithOptions(0, all) & (1u << 3));
    // A limit beyond its ten bits does not reach the flags above it.
    cckm.limit = 0x7FF;
    EXPECT_EQ(0u, CcxWordWithOptions(0, cckm) & (1u << 26));
}

TEST(CcxOptions, Cascades)
{
    CcxOptions o;
    o.ccx = 1;
    o.cckm = o.networkEap = o.mfp = o.drasticRoaming = 1;
    o.limit = 40;
    // Switching CCX on turns on both measurements, clears the other options and leaves the limit
    // alone.
    CcxSwitched(o);
    EXPECT_EQ(1, o.radioMeasure);
    EXPECT_EQ(1, o.nonServing);
    EXPECT_EQ(0, o.cckm + o.networkEap + o.mfp + o.drasticRoaming + o.cac + o.rotation + o.rfRoaming);
    EXPECT_EQ(40, o.limit);
    o.radioMeasure = 0;
    CcxRadioMeasureSwitched(o);
    // Switching radio measurement off takes non-serving measurement with it, and the limit returns
    // to 250, as it does whenever non-serving measurement ends.
    EXPECT_EQ(0, o.nonServing);
    EXPECT_EQ(250, o.limit);
    o.nonServing = 1;
    o.limit = 10;
    o.nonServing = 0;
    CcxNonServingSwitched(o);
    EXPECT_EQ(250, o.limit);
    o.ccx = 0;
    o.limit = 9;
    CcxSwitched(o);
    EXPECT_EQ(0, o.radioMeasure + o.nonServing);
    EXPECT_EQ(250, o.limit);
}

TEST(CcxOptions, BusySense)
{
    // The ten limit bits are replaced, not combined with the old ones: 299 with busy sense, 250
    // without. The bits below and above them are kept.
    EXPECT_EQ(299u << 16 | 0x21u, CcxWordWithBusySense(0x03FF0021u, true));
    EXPECT_EQ(0xFC000000u | 250u << 16, CcxWordWithBusySense(0xFFFF0000u, false));
}

TEST(CcxPageRules, LimitTextAndCallAdmission)
{
    struct Row {
        const char* text;
        int limit;
    };
    // Reading stops at the first character that is not a digit, and the long number comes out as
    // 99999. The parser does not hold the value to ten bits: 1024 is returned as it is.
    const Row rows[] = {{"", 0}, {"0", 0}, {"250", 250}, {"1023", 1023}, {"1024", 1024},
                        {"99999999999", 99999}, {"12a", 12}, {nullptr, 0}};
    for (const Row& r : rows)
        EXPECT_EQ(r.limit, CcxLimitOfText(r.text)) << (r.text ? r.text : "(null)");

    for (int item = -1; item <= 3; ++item) {
        const VdAcmCommand c = CcxAcmCommand(item);
        // Items 0 to 2 become commands 1 to 3; an index outside them, such as -1 for no selection,
        // becomes command 1.
        EXPECT_EQ(item >= 0 && item < 3 ? item + 1 : 1, c.Command) << item;
        EXPECT_EQ(1, c.DialogToken);
        for (uint8_t b : c.Data)
            ASSERT_EQ(0, b);
    }
}

TEST(CcxPageRules, ProfileRowsAndDiagnosticPreconditions)
{
    // Both fields are filled to the brim, so the row must be bounded by the field sizes, 128 and
    // 32 bytes, and not by a terminator or the stated length. The query text takes one character
    // less of the name, 127.
    VdProfile p = {};
    memset(p.ProfileName, 'n', sizeof p.ProfileName);  // no terminator
    p.SSID.SsidLength = 200;                           // more than its field
    memset(p.SSID.Ssid, 's', sizeof p.SSID.Ssid);
    CcxProfileRow row = CcxProfileRowOf(p);
    EXPECT_EQ(std::string(128, 'n'), row.name);
    EXPECT_EQ(std::string(32, 's'), row.ssid);
    EXPECT_EQ(std::string(127, 'n'), CcxDiagnosticQueryText(row, false));
    EXPECT_EQ(std::string(32, 's'), CcxDiagnosticQueryText(row, true));
    p.SSID.SsidLength = 6;
    // The stated length covers all six bytes, yet the text ends at the zero inside them.
    memcpy(p.SSID.Ssid, "ab\0cde", 6);
    EXPECT_EQ("ab", CcxProfileRowOf(p).ssid);

    EXPECT_EQ(CcxDiagBlock::NoWindowsProfile, CcxDiagnosticBlock(false, true));
    EXPECT_EQ(CcxDiagBlock::NotCapable, CcxDiagnosticBlock(true, false));
    EXPECT_EQ(CcxDiagBlock::None, CcxDiagnosticBlock(true, true));
    EXPECT_STREQ("Please activate the profile before diagnosing", CcxDiagBlockText(CcxDiagBlock::NoWindowsProfile));
    EXPECT_STREQ("Please enable diagnostic function", CcxDiagBlockText(CcxDiagBlock::NotCapable));

    // Before Vista the supplicant answers 1; from Vista on the request's 0.
    struct Start {
        bool vista;
        int result;
        bool started;
    };
    const Start starts[] = {{false, 1, true}, {false, 0, false}, {false, -9, false},
                            {true, 0, true},  {true, 1, false},  {true, 87, false}, {true, -2, false}};
    for (const Start& s : starts)
        EXPECT_EQ(s.started, CcxDiagnosticStarted(s.vista, s.result)) << s.vista << " " << s.result;
}

TEST(CcxPageRules, DiagnosticResultTexts)
{
    struct Row {
        unsigned message;
        uintptr_t wParam;
        intptr_t lParam;
        int built;
        const char* text;
        const char* shown;
        bool stop;
    };
    // For NIVRM_IHV_STATE lParam tells success from failure, and only the failure asks to stop.
    // For NIVRM_DIAG_EVENT the text counts only when built is not 0, so a buffer still holding
    // "stale" is not shown. A message without a text of its own gives an empty one.
    const Row rows[] = {
        {NIVRM_IHV_STATE, 0, 1, 0, "", "Connect to the Diagnostic Channel successfully", false},
        {NIVRM_IHV_STATE, 0, 0, 0, "", "Could not connect to the Diagnostic Channel. Please try again later", true},
        {NIVRM_DIAG_EXITED, 0, 0, 0, "", "Test finished", false},
        {NIVRM_DIAG_EVENT, 14, 0, 1, "[DiagServ]Beginning association test.", "[DiagServ]Beginning association test.",
         false},
        {NIVRM_DIAG_EVENT, 99, 0, 0, "stale", "", false},
        {NIVRM_IHV_EVENT, 0, 0, 0, "", "The test could not be run", false},
        {NIVRM_SCAN_FAILED, 0, 0, 0, "", "", false},
    };
    for (const Row& r : rows) {
        const CcxDiagResult result = CcxDiagResultOf(r.message, r.wParam, r.lParam, r.built, r.text);
        EXPECT_EQ(r.shown, result.text) << r.message;
        EXPECT_EQ(r.stop, result.stop) << r.message;
    }
    // An event text without its end is read within its 256 bytes and shown
    // as at most 239 characters.
    char unterminated[256];
    memset(unterminated, 'x', sizeof unterminated);
    EXPECT_EQ(std::string(239, 'x'), CcxDiagResultOf(NIVRM_DIAG_EVENT, 1, 0, 1, unterminated).text);
}
