// The profile draft: what a copy carries, the certificate lengths it
// clamps, and what a reset leaves.
#include <gtest/gtest.h>

#include <limits.h>
#include <string.h>

#include "lumio/profiles/ProfileDraft.h"

namespace {

// Fills a draft with values that differ from the start values, then tests copying, clamping and
// resetting on it. CopyProfileDraft carries the settings over but leaves the destination's PacList
// and PacCount alone, since each draft keeps its own list. That list is allocated with new[] and
// ends in FreeDraftPacList or ResetProfileDraft.
ProfileDraft FilledDraft()
{
    ProfileDraft d;
    d.AuthenProtocol = VD_EAP_TTLS;
    d.TunnelProtocol = 13;
    d.ProvisioningTunnel = 6;
    d.TtlsTunnelProtocol = 73;
    d.SessionResumption = 1;
    d.ID = "alice";
    d.Password = "right-one";
    d.LoadedID = "bob";
    d.LoadedPassword = "old-one";
    d.DomainName = "CORP";
    d.PasswordMode = 2;
    d.UseClientCert = 1;
    d.UseServerCert = 1;
    d.UsePAC = 1;
    // Zero is the changed value here, as it is for CacheUserInfo below; both start as 1.
    d.ProvisionMode = 0;
    d.PACFilePath = "C:\\pac\\one.pac";
    d.IntermediateCert = 1;
    d.ServerName = "radius.example";
    d.NameRule = 2;
    d.ServerCertLen = kDraftCertBytes;
    memset(d.ServerCertData, 0x5A, sizeof d.ServerCertData);
    // Shorter than the block, which is filled to its end. A copy of just 20 bytes would fail the
    // comparison of the whole block.
    d.ClientCertLen = 20;
    memset(d.ClientCertData, 0xC3, sizeof d.ClientCertData);
    d.UseSmartCard = 1;
    d.IDMode = 1;
    d.CacheUserInfo = 0;
    return d;
}

TEST(ProfileDraftTest, ACopyCarriesEveryFieldButThePacListOfItsHolder)
{
    ProfileDraft from = FilledDraft();
    // A local array, so this list must not be passed to FreeDraftPacList.
    VdPacListEntry fromEntries[2] = {};
    from.PacList = fromEntries;
    from.PacCount = 2;

    ProfileDraft to;
    // Kept in a second pointer to show later that the copy neither replaced nor freed the
    // destination's list.
    VdPacListEntry* const own = new VdPacListEntry[1]();
    to.PacList = own;
    to.PacCount = 1;
    CopyProfileDraft(to, from);

    EXPECT_EQ(VD_EAP_TTLS, to.AuthenProtocol);
    EXPECT_EQ(13, to.TunnelProtocol);
    EXPECT_EQ(6, to.ProvisioningTunnel);
    EXPECT_EQ(73, to.TtlsTunnelProtocol);
    EXPECT_EQ(1, to.SessionResumption);
    EXPECT_STREQ("alice", to.ID);
    EXPECT_STREQ("right-one", to.Password);
    EXPECT_STREQ("bob", to.LoadedID);
    EXPECT_STREQ("old-one", to.LoadedPassword);
    EXPECT_STREQ("CORP", to.DomainName);
    EXPECT_EQ(2, to.PasswordMode);
    EXPECT_EQ(1, to.UseClientCert);
    EXPECT_EQ(1, to.UseServerCert);
    EXPECT_EQ(1, to.UsePAC);
    EXPECT_EQ(0, to.ProvisionMode);
    EXPECT_STREQ("C:\\pac\\one.pac", to.PACFilePath);
    EXPECT_EQ(1, to.IntermediateCert);
    EXPECT_STREQ("radius.example", to.ServerName);
    EXPECT_EQ(2, to.NameRule);
    EXPECT_EQ(kDraftCertBytes, to.ServerCertLen);
    EXPECT_EQ(0, memcmp(from.ServerCertData, to.ServerCertData, sizeof to.ServerCertData));
    EXPECT_EQ(20, to.ClientCertLen);
    EXPECT_EQ(0, memcmp(from.ClientCertData, to.ClientCertData, sizeof to.ClientCertData));
    EXPECT_EQ(1, to.UseSmartCard);
    EXPECT_EQ(1, to.IDMode);
    EXPECT_EQ(0, to.CacheUserInfo);
    EXPECT_EQ(own, to.PacList);
    EXPECT_EQ(1, to.PacCount);

    // Releases the one list that came from new[]; the copy left its ownership with this draft.
    FreeDraftPacList(to);
}

TEST(ProfileDraftTest, CertificateLengthsAreClampedToTheStoredRecordsBlocks)
{
    // Pins the size that the numbers in the table are written for.
    static_assert(kDraftCertBytes == 152, "the blocks hold what the stored record's do");
    const struct {
        // Wider than int so that 0xFFFFFFFF arrives as 4294967295 and is cut to 152. As a 32-bit
        // int it would be -1 and give 0.
        int64_t length;
        int clamped;
    } cases[] = {
        {0, 0}, {151, 151}, {152, 152}, {153, 152}, {-1, 0}, {INT_MIN, 0}, {INT_MAX, 152}, {0xFFFFFFFFll, 152},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.clamped, ClampDraftCertLength(c.length)) << "length " << c.length;

    ProfileDraft from;
    from.ServerCertLen = 153;
    from.ClientCertLen = -5;
    ProfileDraft to;
    // The copy clamps both lengths itself, so 153 and -5 in the source cannot reach the
    // destination.
    CopyProfileDraft(to, from);
    EXPECT_EQ(152, to.ServerCertLen);
    EXPECT_EQ(0, to.ClientCertLen);
}

TEST(ProfileDraftTest, AResetRestoresTheStartValuesKeepsTheDomainAndFreesThePacList)
{
    ProfileDraft d = FilledDraft();
    // From new[], because the reset frees it.
    d.PacList = new VdPacListEntry[3]();
    d.PacCount = 3;
    ResetProfileDraft(d);

    // Supplies the start bytes of the certificate blocks, which must be restored in full and not
    // just cut off by a length of 0.
    const ProfileDraft fresh;
    EXPECT_EQ(VD_EAP_PEAP, d.AuthenProtocol);
    EXPECT_EQ(26, d.TunnelProtocol);
    EXPECT_EQ(26, d.ProvisioningTunnel);
    EXPECT_EQ(26, d.TtlsTunnelProtocol);
    EXPECT_EQ(0, d.SessionResumption);
    EXPECT_TRUE(d.ID.IsEmpty());
    EXPECT_TRUE(d.Password.IsEmpty());
    EXPECT_TRUE(d.LoadedID.IsEmpty());
    EXPECT_TRUE(d.LoadedPassword.IsEmpty());
    // The one filled value that survives the reset.
    EXPECT_STREQ("CORP", d.DomainName);
    EXPECT_EQ(1, d.PasswordMode);
    EXPECT_EQ(1, d.ProvisionMode);
    EXPECT_TRUE(d.PACFilePath.IsEmpty());
    EXPECT_TRUE(d.ServerName.IsEmpty());
    EXPECT_EQ(0, d.ServerCertLen);
    EXPECT_EQ(0, d.ClientCertLen);
    EXPECT_EQ(0, memcmp(fresh.ServerCertData, d.ServerCertData, sizeof d.ServerCertData));
    EXPECT_EQ(0, memcmp(fresh.ClientCertData, d.ClientCertData, sizeof d.ClientCertData));
    // FilledDraft set these to 1 or 2, so any one left alone would make the sum positive.
    EXPECT_EQ(0, d.UseClientCert + d.UseServerCert + d.UsePAC + d.IntermediateCert + d.NameRule + d.UseSmartCard +
                     d.IDMode);
    EXPECT_EQ(1, d.CacheUserInfo);
    EXPECT_EQ(nullptr, d.PacList);
    // The count is cleared with the pointer, so no loop over the list can run on freed entries.
    EXPECT_EQ(0, d.PacCount);
}

}  // namespace
