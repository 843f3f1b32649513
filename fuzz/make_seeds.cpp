// Writes the seed corpus of every fuzz target into the folder given, one
// subfolder per target: scan entries and lists from the benchmarks' builder
// (every kind of network it makes, and an ad hoc one), and a few texts.
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include <ntddndis.h>

#include "NivexTypes.h"
#include "PwdScrambler.h"
#include "ScanListBuilder.h"

namespace {

// Builds the seeds in memory as raw bytes and writes them to root/target/name. main sets the
// shared root path and creates that folder first, since the writing helpers depend on both, and
// then runs straight through the seeds. Binary seeds go to Write, plain texts through WriteText.
// Numbers are copied in the machine's byte order or spelled out low byte first, so the two agree
// on a little-endian machine.
typedef std::vector<uint8_t> Bytes;

std::string g_root;

void Write(const char* target, const std::string& name, const Bytes& bytes)
{
    const std::string folder = g_root + "/" + target;
    // The result is not looked at because the folder already exists from a target's second seed
    // on. Only one level is made, so the root must be there before.
    mkdir(folder.c_str(), 0755);
    const std::string path = folder + "/" + name;
    FILE* file = fopen(path.c_str(), "wb");
    // A seed that cannot be opened is reported and left out, and the run goes on with the next
    // one.
    if (!file) {
        perror(path.c_str());
        return;
    }
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

void WriteText(const char* target, const std::string& name, const char* text)
{
    // strlen keeps the terminator out of the seed and would cut a text at its first zero byte, so
    // seeds with embedded zeros go to Write directly.
    Write(target, name, Bytes(text, text + strlen(text)));
}

void Put32(Bytes* bytes, size_t at, uint32_t value)
{
    // Copied bytewise because the place may be unaligned. The caller must keep at + 4 within the
    // vector's size.
    memcpy(bytes->data() + at, &value, sizeof value);
}

// A BSS list of the Native Wi-Fi service with count entries, written at the
// published offsets (8-byte head, 360-byte entries), each entry's information
// elements after all the entries.
Bytes ServiceBssList(uint32_t count)
{
    const uint8_t ies[] = {0, 4, 'H', 'o', 'm', 'e', 1, 4, 0x82, 0x84, 0x8B, 0x96, 3, 1, 6};
    // With three entries the elements start at 8 + 3 * 360 = 1088, and with 15 bytes for each
    // entry the list ends at 1133.
    const size_t entries = 8 + count * 360;
    Bytes list(entries + count * sizeof ies, 0);
    Put32(&list, 0, static_cast<uint32_t>(list.size()));
    Put32(&list, 4, count);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = 8 + i * 360;
        Put32(&list, at, 4);  // dot11Ssid
        memcpy(list.data() + at + 4, "Home", 4);
        list[at + 40] = 0x00;  // dot11Bssid
        list[at + 45] = static_cast<uint8_t>(i + 1);
        Put32(&list, at + 48, 1);                           // dot11BssType: infrastructure
        Put32(&list, at + 52, 7);                           // dot11BssPhyType: HT
        Put32(&list, at + 56, static_cast<uint32_t>(-60));  // lRssi
        list[at + 66] = 100;                                // usBeaconPeriod
        list[at + 88] = 0x11;                               // usCapabilityInformation
        // In kHz: 2437000 is channel 6, in agreement with the last element above (3, 1, 6).
        Put32(&list, at + 92, 2437000);                     // ulChCenterFrequency
        // Four bytes hold two 16-bit rates, 0x8002 and 0x000C; the high byte of the second is the
        // zero the vector was filled with.
        Put32(&list, at + 96, 4);                           // wlanRateSet: two rates
        list[at + 100] = 0x02;
        list[at + 101] = 0x80;
        list[at + 102] = 0x0C;
        const size_t ieAt = entries + i * sizeof ies;
        memcpy(list.data() + ieAt, ies, sizeof ies);
        // Counted from the start of its own entry, not of the list: for the second of three
        // entries it is 1103 - 368 = 735.
        Put32(&list, at + 352, static_cast<uint32_t>(ieAt - at));  // ulIeOffset
        Put32(&list, at + 356, sizeof ies);                         // ulIeSize
    }
    return list;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_seeds FOLDER\n");
        return 2;
    }
    g_root = argv[1];
    mkdir(g_root.c_str(), 0755);

    // The access-point library's records: a Block Ack table with agreements on both sides.
    {
        // Two sides of 32 entries, 48 bytes each, take 3072 bytes; four more bytes follow them.
        Bytes table(3076, 0);
        for (int side = 0; side < 2; ++side)
            for (int entry = 0; entry < 3; ++entry) {
                uint8_t* e = table.data() + side * 1536 + entry * 48;
                e[5] = static_cast<uint8_t>(entry + 1);
                e[6] = static_cast<uint8_t>(1u << entry);
                e[7 + entry] = 64;
            }
        // Both sides have three filled entries while the second number says 2, so one filled entry
        // lies beyond it.
        table[3072] = 3;
        table[3073] = 2;
        Write("ap_records", "ba_table", table);
    }

    for (int i = 0; i < 8; ++i)
        Write("bss_entry", "kind" + std::to_string(i), scanlist::BuildEntry(i));
    Bytes adHoc = scanlist::BuildEntry(1);
    const uint32_t ibss = Ndis802_11IBSS;
    // Only the mode is overwritten, so the entry keeps its length and its information elements.
    memcpy(adHoc.data() + offsetof(NDIS_WLAN_BSSID_EX, InfrastructureMode), &ibss, sizeof ibss);
    Write("bss_entry", "adhoc", adHoc);

    for (size_t bytes : {size_t(200), size_t(1500), size_t(3000)})
        Write("scan_list", "list" + std::to_string(bytes), scanlist::BuildList(bytes, nullptr));

    for (uint32_t count : {1u, 3u})
        Write("bss_list", "list" + std::to_string(count), ServiceBssList(count));

    // The first network has bare line feeds and an address with colons, the second CR LF and an
    // address without separators, so one seed covers both spellings.
    WriteText("demo_world", "two",
              "; a world\n[Network1]\nSsid=Open One\nBssid=02:56:44:00:00:01\nChannel=1\nSignal=-42\n"
              "Security=Open\nHidden=1\n\n[Network2]\r\nSsid=Cafe\r\nBssid=025644000002\r\nChannel=36\r\n"
              "Security=WEP\r\nKey=0102030405\r\nHT=1\r\nWPS=yes\r\n");
    WriteText("demo_world", "enterprise",
              "[Network]\nSsid=CorpNet\nBssid=02-56-44-00-00-04\nSecurity=WPA2-Enterprise\nIdentity=alice\n"
              "Password=right-one\n[NetworkB]\nSsid=HomeNet\nBssid=02:56:44:00:00:05\nSecurity=WPA2-PSK\n"
              "Key=pass phrase of home\n");
    // Fifteen characters, the longest a dotted address gets; with a terminator it exactly fills
    // the target's 16-byte buffer.
    WriteText("convert_text", "address", "192.168.100.254");
    WriteText("convert_text", "hex", "00ff7Fa1c3");
    WriteText("convert_text", "list", "12;C:\\pac\\a.pac;D:\\b.pac");

    Bytes wep(24, 0);
    const char* keys = "0123456789abcdef0123456789";
    // 26 hexadecimal digits, the length of a 104-bit WEP key, follow the 24 zero bytes without a
    // terminator.
    wep.insert(wep.end(), keys, keys + strlen(keys));
    Write("wep_key", "digits", wep);

    Bytes hash = {10, 2, 'H', 'o', 'm', 'e', '-', 'N', 'e', 't', 'A', 'B'};
    const char* phrase = "correct horse battery";
    hash.insert(hash.end(), phrase, phrase + strlen(phrase));
    Write("pass_phrase", "home", hash);

    Write("rate_sets", "g", Bytes{4, 0, 0, 0, 33, 0, 0, 0, 3, 0, 0, 0});
    Write("rate_sets", "bgn", Bytes{9, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0});

    char form[PwdScramblerForm::kScrambledBufferSize];
    const int formLength = CPwdScrambler::EncodeWithKey("secret-Pa55", form, 11, sizeof form, 0x5A);
    Bytes scrambled(form, form + formLength);
    // The key the text was encoded with has to travel with it, so 0x5A becomes the first byte of
    // the seed.
    scrambled.insert(scrambled.begin(), {0x5A, 64});
    Write("pwd_scrambler", "form", scrambled);

    // Two fields holding a 13-character time.
    Bytes wapi{0, 3, 0, 0, 0, 13};
    const char validTo[] = "120531235959Z";
    wapi.insert(wapi.end(), validTo, validTo + 13);
    // Zeros fill the first field up to 259 bytes after its length byte. That length sits at index
    // 5, so the second one lands at 5 + 260 = 265.
    wapi.resize(wapi.size() + 259 - 13);
    wapi.push_back(13);
    wapi.insert(wapi.end(), validTo, validTo + 13);
    Write("wapi_cert_fields", "kind0", wapi);

    // The literal is split because \0 directly followed by the digit 0 would be read as one octal
    // escape and lose the digit. sizeof also counts the implicit terminator, so the list ends with
    // two zero bytes.
    const char pacs[] = "1;C:\\pac\\office.pac\0" "0;D:\\b.pac\0";
    Write("pac_list", "two", Bytes(pacs, pacs + sizeof pacs));

    // Identity, base name (each ended by a backslash and a blank), the PAC
    // record of that identity, and the switch that keeps the record whole.
    const char names[] = "CORP\\\\alice\\ alice@corp.example\\ ";
    Bytes pac(names, names + sizeof names - 1);
    VdPacRecord record = {};
    // IidLen must match the five letters copied to Data + 16, right behind the 16 bytes of the
    // AID.
    record.AidLen = 16, record.IidLen = 5, record.KeyLen = 32, record.OpaqueLen = 48;
    memcpy(record.Data + 16, "alice", 5);
    const uint8_t* recordBytes = reinterpret_cast<const uint8_t*>(&record);
    pac.insert(pac.end(), recordBytes, recordBytes + sizeof record);
    // The target draws its switch from the end of the input, so this byte goes last although it is
    // read before the record.
    pac.push_back(1);
    Write("pac_file", "alice", pac);

    VdProfile profile = {};
    // The lengths must match the texts copied in, 9 for the SSID and 12 for the pass phrase;
    // fields not set stay zero.
    profile.SSID.SsidLength = 9;
    memcpy(profile.SSID.Ssid, "Home-WLAN", 9);
    profile.AuthMode = 6;
    profile.CipherMode = 6;
    profile.WPAPSKLen = 12;
    memcpy(profile.WPAPSK, "correct-pass", 12);
    strcpy(profile.ProfileName, "Home");
    const uint8_t* profileBytes = reinterpret_cast<const uint8_t*>(&profile);
    Write("profile_values", "home", Bytes(profileBytes, profileBytes + sizeof profile));

    // 486f6d65 is Home in hexadecimal, matching SSID_inHex=1, and a ClientCertLen of 2 matches the
    // four digits 0a0b. The pass phrase has blanks just inside its quotes.
    WriteText("profile_file", "wpa2",
              "[Home]\r\nSSID=486f6d65\r\nSSID_inHex=1\r\nAuthenType=7\r\nAuthMode=7\r\nEncryption=6\r\n"
              "CipherMode=6\r\nWPAPSK=\" pass phrase \"\r\nPACFileList=1;C:\\a.pac|0;C:\\b.pac\r\n"
              "ClientCertLen=2\r\nClientCertData=0a0b\r\n");
    WriteText("profile_file", "two", "[A]\nSSID=a\n[B]\nSSID=b\n");
    // INI store files: a section name byte count, the name, then the file.
    WriteText("inistore_text", "sections", "\x05HomeX[Home]\r\nSSID=486f6d65\r\n[Work]\r\nA=1");
    WriteText("inistore_text", "blobs", "\x02P<Q>0A0B}<P>0102}");

    Bytes credential(124, 0);
    const char* ssid = "Cedar";
    credential[0] = 5;
    memcpy(credential.data() + 4, ssid, 5);
    // Only low bytes are set, the bytes after them stay zero. 13 is the length of the phrase
    // placed at offset 52.
    credential[36] = 32, credential[40] = 8, credential[48] = 13;
    memcpy(credential.data() + 52, "correct horse", 13);
    const Bytes powerSave = {1, 0, 0, 0};
    credential.insert(credential.end(), powerSave.begin(), powerSave.end());
    const char* bssid = "000C43C0FFEE";
    credential.insert(credential.end(), bssid, bssid + 12);
    Write("wps_channels", "wpa2", credential);
    // Reuses the credential with a length of 64 while the phrase stays 13 characters long, so the
    // other 51 bytes are zeros. 52 + 64 = 116 still lies within the 124 bytes.
    credential[40] = 2, credential[44] = 0xFF, credential[47] = 0x80, credential[48] = 64;
    Write("wps_channels", "wep", credential);

    Bytes status(200, 0);
    status[0] = 0x0F, status[1] = 0x40;
    Write("link_status", "ht", status);

    // Profile documents as the service hands them back (UTF-16).
    auto utf16 = [](const char* text) {
        // Puts a zero after each character, so '<' becomes 3C 00. That is UTF-16 for ASCII text
        // only, with neither a byte order mark nor a terminator.
        Bytes out;
        for (const char* c = text; *c; ++c)
            out.push_back(static_cast<uint8_t>(*c)), out.push_back(0);
        return out;
    };
    Write("profile_document", "diagnostic",
          utf16("<?xml version=\"1.0\"?><WLANProfile xmlns=\"w\"><name>D</name><IHV><connectivity>"
                "<CCX xmlns=\"c\"><Diagnostics><Channel/></Diagnostics></CCX></connectivity></IHV></WLANProfile>"));
    Write("profile_document", "declaration", utf16("  <?xml version=\"1.0\"?>\r\n<FastConfig/>"));
    return 0;
}
