/* The control channel of the simulated miniport: what tests send to
 * \\.\NivexSimControl. Shared by the driver (freestanding C) and the user-mode
 * clients (C++), so it uses plain C types only. Every record is made of 32-bit
 * words and bytes laid out without padding on both x86 and x86-64. */
#ifndef NIVEX_SIM_PROTOCOL_H
#define NIVEX_SIM_PROTOCOL_H

#define NIVEXSIM_CONTROL_DEVICE_PATH "\\\\.\\NivexSimControl"
#define NIVEXSIM_SERVICE_NAME "NivexSim"
#define NIVEXSIM_DRIVER_FILE "nivexsim.sys"

/* The adapters' channel: IOCTL_NDIS_QUERY_GLOBAL_STATS. */
#define NIVEXSIM_NDIS_IOCTL 0x00170002u

/* CTL_CODE(FILE_DEVICE_UNKNOWN, 0x800 + n, METHOD_BUFFERED, FILE_ANY_ACCESS) */
#define NIVEXSIM_CTL(n) (0x00222000u + ((unsigned)(n) << 2))
#define NIVEXSIM_IOCTL_RESET NIVEXSIM_CTL(0)       /* in: nothing; every adapter goes */
#define NIVEXSIM_IOCTL_ADD_ADAPTER NIVEXSIM_CTL(1) /* in: NivexSimAdapter; out: u32 index */
#define NIVEXSIM_IOCTL_SET_VALUE NIVEXSIM_CTL(2)   /* in: NivexSimValue + data */
#define NIVEXSIM_IOCTL_FAIL_OID NIVEXSIM_CTL(3)    /* in: NivexSimFail */
#define NIVEXSIM_IOCTL_PRESENCE NIVEXSIM_CTL(4)    /* in: NivexSimPresence */
#define NIVEXSIM_IOCTL_SCAN_LIST NIVEXSIM_CTL(5)   /* in: NivexSimScanList + list bytes */
#define NIVEXSIM_IOCTL_ADD_NETWORK NIVEXSIM_CTL(6) /* in: NivexSimNetwork */
#define NIVEXSIM_IOCTL_READ_LOG NIVEXSIM_CTL(7)    /* out: NivexSimLogHeader + entries */
#define NIVEXSIM_IOCTL_CLEAR_LOG NIVEXSIM_CTL(8)   /* in: nothing */
#define NIVEXSIM_IOCTL_SET_LINK NIVEXSIM_CTL(9)    /* in: NivexSimLink */

#define NIVEXSIM_MAX_ADAPTERS 8
#define NIVEXSIM_MAX_VALUES 128   /* stored identifiers per adapter */
#define NIVEXSIM_MAX_VALUE 70000  /* bytes of one stored value */
#define NIVEXSIM_MAX_NETWORKS 16  /* preset networks per adapter */
#define NIVEXSIM_MAX_FAILS 32     /* failing identifiers per adapter */
#define NIVEXSIM_LOG_ENTRIES 1024 /* the request log keeps the newest ones */
#define NIVEXSIM_LOG_BYTES 64     /* bytes of a request kept in the log */
#define NIVEXSIM_ANY 0xFFFFFFFFu  /* a preset network accepts any setting */

/* The published identifiers the simulated adapter acts on. */
#define NIVEXSIM_OID_BSSID 0x0D010101u
#define NIVEXSIM_OID_SSID 0x0D010102u
#define NIVEXSIM_OID_DISASSOCIATE 0x0D010115u
#define NIVEXSIM_OID_BSSID_LIST 0x0D010217u
#define NIVEXSIM_OID_AUTHENTICATION_MODE 0x0D010118u
#define NIVEXSIM_OID_CONFIGURATION 0x0D010211u
#define NIVEXSIM_OID_BSSID_LIST_SCAN 0x0D01011Au
#define NIVEXSIM_OID_ENCRYPTION_STATUS 0x0D01011Bu
#define NIVEXSIM_OID_MEDIA_CONNECT_STATUS 0x00010114u
#define NIVEXSIM_OID_CURRENT_ADDRESS 0x01010102u
#define NIVEXSIM_OID_FIRMWARE_VERSION_XP 0x0D710129u
#define NIVEXSIM_OID_FIRMWARE_VERSION_VISTA 0xFF0C0005u
#define NIVEXSIM_OID_REMOVE_WEP 0x0D010114u
#define NIVEXSIM_OID_RELOAD_DEFAULTS 0x0D01011Cu
#define NIVEXSIM_OID_ADD_KEY 0x0D01011Du
#define NIVEXSIM_OID_RSSI 0x0D010206u
#define NIVEXSIM_OID_LINK_STATUS_XP 0x0D710102u
#define NIVEXSIM_OID_LINK_STATUS_VISTA 0xFF0C0009u
#define NIVEXSIM_OID_LAST_TX_RATE_XP 0x0D71011Cu
#define NIVEXSIM_OID_LAST_TX_RATE_VISTA 0xFF0C0021u
#define NIVEXSIM_OID_LAST_RX_RATE_XP 0x0D71011Bu
#define NIVEXSIM_OID_LAST_RX_RATE_VISTA 0xFF0C000Eu
/* What the link panel and the statistics page read, preset by the
 * demonstration world as plain values. */
#define NIVEXSIM_OID_RSSI_VISTA 0xFF0C000Fu
#define NIVEXSIM_OID_RSSI_1_XP 0x0D710125u
#define NIVEXSIM_OID_RSSI_1_VISTA 0xFF0C0010u
#define NIVEXSIM_OID_RSSI_2_XP 0x0D710134u
#define NIVEXSIM_OID_RSSI_2_VISTA 0xFF0C0022u
#define NIVEXSIM_OID_SNR_0_XP 0x0D710135u
#define NIVEXSIM_OID_SNR_0_VISTA 0xFF0C0023u
#define NIVEXSIM_OID_SNR_1_XP 0x0D710136u
#define NIVEXSIM_OID_SNR_1_VISTA 0xFF0C0024u
#define NIVEXSIM_OID_EXTRA_INFO_XP 0x0D71011Du
#define NIVEXSIM_OID_EXTRA_INFO_VISTA 0xFF0C000Du
#define NIVEXSIM_OID_TX_POWER_XP 0x0D710118u
#define NIVEXSIM_OID_TX_POWER_VISTA 0xFF0C0007u
#define NIVEXSIM_OID_STATISTICS_XP 0x0D020212u    /* 176 bytes */
#define NIVEXSIM_OID_STATISTICS_VISTA 0xFF0C000Bu /* 184 bytes */
#define NIVEXSIM_OID_GEN_RCV_OK 0x00020102u
#define NIVEXSIM_OID_GEN_RCV_NO_BUFFER 0x00020105u
/* The maker's initialisation state: 1 once the adapter has finished starting,
 * which a simulated adapter has from the moment it is added. */
#define NIVEXSIM_OID_INIT_STATE_XP 0x0D710181u
#define NIVEXSIM_OID_INIT_STATE_VISTA 0xFF710181u

/* What a preset network wants as key (NivexSimNetworkEx.KeyKind). */
#define NIVEXSIM_KEY_NONE 0u
/* A 32-byte pairwise master key: an OID_802_11_ADD_KEY record with KeyLength
 * 32 and the transmit bit, received since the keys were last reloaded. */
#define NIVEXSIM_KEY_PMK 1u
/* A WEP key: the key of index KeyIndex (0..3), added with the transmit bit,
 * with exactly these KeyLength bytes of material. */
#define NIVEXSIM_KEY_WEP 2u
/* The port of an 802.1X or WPA network: the adapter associates when the SSID
 * is set, but the link comes up only while a supplicant has opened the port
 * for this SSID (NIVEXSIM_IOCTL_SUPPLICANT_PORT), whichever comes first. */
#define NIVEXSIM_KEY_PORT 3u

/* A new adapter: its device is linked as \DosDevices\<Guid>. */
typedef struct NivexSimAdapter {
    char Guid[64];                 /* "{...}", NUL-terminated */
    unsigned int Vendor;           /* 1: the firmware-version identifier is answered */
    unsigned int FirmwareVersion;  /* its answer */
    unsigned char Mac[8];          /* the first six bytes: OID_802_3_CURRENT_ADDRESS */
} NivexSimAdapter;

/* A preset answer: the value of an identifier, stored under its query number
 * (a set number finds the same value). Length 0xFFFFFFFF removes the value. */
typedef struct NivexSimValue {
    unsigned int Adapter;
    unsigned int Oid;
    unsigned int Length;
    /* Length bytes follow */
} NivexSimValue;

/* Makes every request with this identifier (as sent) fail, or no longer. */
typedef struct NivexSimFail {
    unsigned int Adapter;
    unsigned int Oid;
    unsigned int Fail;
} NivexSimFail;

/* Removes (0) or restores (1) the adapter's device link. */
typedef struct NivexSimPresence {
    unsigned int Adapter;
    unsigned int Present;
} NivexSimPresence;

/* The NDIS_802_11_BSSID_LIST_EX that a scan request makes readable DelayMs
 * milliseconds later. */
typedef struct NivexSimScanList {
    unsigned int Adapter;
    unsigned int DelayMs;
    unsigned int Length;
    /* Length bytes follow */
} NivexSimScanList;

/* The adapter's radio answers OID_802_11_CONFIGURATION as a real miniport
 * does, unless a test preset the value: the published 32-byte record with a
 * beacon period of 100 Kusec, no ATIM window, the current channel in kHz
 * (channel 1, 2412000, at first) and an empty frequency-hopping record of
 * length 16. A set of a whole record tunes the radio (a shorter one, or one
 * without a channel, fails); joining a network tunes it to the channel of
 * the network's BSSID in the scan list the test gave, when it is there. */
#define NIVEXSIM_DEFAULT_CHANNEL_KHZ 2412000u

/* A network the adapter connects to when its SSID or its BSSID is set: the
 * media turns connected, OID_802_11_BSSID answers Bssid and OID_802_11_SSID
 * the network's SSID (an NDIS_802_11_SSID record), however it was joined. AuthMode and Encryption, when
 * not NIVEXSIM_ANY, must equal the adapter's values of
 * OID_802_11_AUTHENTICATION_MODE and OID_802_11_ENCRYPTION_STATUS. */
typedef struct NivexSimNetwork {
    unsigned int Adapter;
    unsigned int SsidLength;
    unsigned char Ssid[32];
    unsigned char Bssid[8]; /* the first six bytes */
    unsigned int AuthMode;
    unsigned int Encryption;
} NivexSimNetwork;

/* NivexSimNetwork followed by the key the network wants. ADD_NETWORK takes
 * either record; the shorter one wants no key. */
typedef struct NivexSimNetworkEx {
    NivexSimNetwork Network;
    unsigned int KeyKind;   /* NIVEXSIM_KEY_... */
    unsigned int KeyIndex;  /* WEP: 0..3 */
    unsigned int KeyLength; /* WEP: 5, 13 or 16 bytes; PMK: 32 */
    unsigned char Key[32];
} NivexSimNetworkEx;

/* What the adapter answers while it is connected: the link-status record
 * (16 bytes for the older chip families, 20 for the newer ones, under both
 * the pre-Vista and the Vista identifier), the last transmit and receive rate
 * words and OID_802_11_RSSI. While disconnected none of them answers. */
typedef struct NivexSimLink {
    unsigned int Adapter;
    unsigned int StatusLength;  /* 16 or 20 */
    unsigned int Status[5];     /* CurrentTxRate, ChannelQuality, TxByteCount, RxByteCount, fifth word */
    unsigned int LastTxRate;
    unsigned int LastRxRate;
    int Rssi;                   /* dBm */
} NivexSimLink;

/* ---- traffic while connected ------------------------------------------
 * The byte counters of the link-status record (its third and fourth words)
 * rise while the adapter is connected: from the values NIVEXSIM_IOCTL_SET_LINK
 * gave, by TxBytesPerSecond and RxBytesPerSecond, counted from the moment the
 * link came up, wrapping at 32 bits as a driver's counters do. 0 and 0 keep
 * them still (the default).
 * The frame counters of the statistics rise too while connected, from the
 * values a test preset, by TxFramesPerSecond and RxFramesPerSecond: frames
 * sent (TransmittedFragmentCount, the first counter of both statistics
 * records) and frames received (ReceivedFragmentCount, the tenth; from Vista
 * on also the record's frames received at byte 176; before Vista
 * OID_GEN_RCV_OK). A counter the record is too short for stays as it is. */
#define NIVEXSIM_IOCTL_LINK_TRAFFIC NIVEXSIM_CTL(0x48) /* in: NivexSimTraffic */

typedef struct NivexSimTraffic {
    unsigned int Adapter;
    unsigned int TxBytesPerSecond;
    unsigned int RxBytesPerSecond;
    unsigned int TxFramesPerSecond;
    unsigned int RxFramesPerSecond;
} NivexSimTraffic;

/* ---- the counters' reset --------------------------------------------------
 * A set of the maker's reset identifier (any length) clears the adapter's
 * counters as its driver does: every counter of both statistics records (their
 * length words stay), OID_GEN_RCV_OK and OID_GEN_RCV_NO_BUFFER, and the link
 * record's byte counters. Traffic still running counts on from zero. */
#define NIVEXSIM_OID_RESET_COUNTERS_XP 0x0D710103u    /* set as 0x0DF10103 */
#define NIVEXSIM_OID_RESET_COUNTERS_VISTA 0xFF0C000Cu /* set as 0xFF8C000C */

/* One request an adapter received, as it arrived. */
typedef struct NivexSimLogEntry {
    unsigned int Adapter;
    unsigned int Oid;       /* identifier as sent */
    unsigned int IsSet;     /* bit 23 was set */
    unsigned int Length;    /* output (query) or data (set) length */
    unsigned int Succeeded; /* 1 answered, 0 failed */
    unsigned char Data[NIVEXSIM_LOG_BYTES]; /* a set's first bytes */
} NivexSimLogEntry;

typedef struct NivexSimLogHeader {
    unsigned int Total;    /* requests logged since the last clear */
    unsigned int Returned; /* entries that follow, oldest first */
} NivexSimLogHeader;

/* ---- the supplicant's word ---------------------------------------------
 * A supplicant stand-in opens (Open 1) or closes (0) the port of the adapter
 * whose device is linked as \DosDevices\<Guid> for one SSID: a network of
 * key kind NIVEXSIM_KEY_PORT with that SSID connects while the port is open
 * and the SSID set; closing the port ends such a link. */
#define NIVEXSIM_IOCTL_SUPPLICANT_PORT NIVEXSIM_CTL(40) /* in: NivexSimPort */

typedef struct NivexSimPort {
    char Guid[64]; /* "{...}", NUL-terminated */
    unsigned int Open;
    unsigned int SsidLength;
    unsigned char Ssid[32];
} NivexSimPort;

/* ---- the Native Wi-Fi service's link ------------------------------------
 * The simulated wlanapi.dll connects on its own (it checks the profile's key
 * against the network) and then brings the adapter's link up or down here:
 * up, the media turns connected, OID_802_11_SSID and OID_802_11_BSSID answer
 * the network and the link answers of NIVEXSIM_IOCTL_SET_LINK apply; down, as
 * a disassociation. */
#define NIVEXSIM_IOCTL_LINK_STATE NIVEXSIM_CTL(32) /* in: NivexSimLinkState */

typedef struct NivexSimLinkState {
    unsigned int Adapter;
    unsigned int Up;
    unsigned int SsidLength;
    unsigned char Ssid[32];
    unsigned char Bssid[8]; /* the first six bytes */
} NivexSimLinkState;

/* ---- WPS --------------------------------------------------------------
 * Each adapter can see registrars: access points that run WPS. A session
 * starts with VN_OID_802_11_WPS_SET_MODE / VN_OID_WSC_SET_MODE (a 56-byte
 * VdWpsConfig: u32 mode 0x10000000 PIN or 0x20000000 push button, the eight
 * PIN digits, the access point's SSID record and BSSID) or with the adapter's
 * own push button. Each status query answers the session's next status word
 * (bit 28 set in a PIN session) until the last one, which stays:
 *   success: 2 3 4 5 6 17 18 19 21 22 23 24 25 26 27 15
 *   wrong PIN: 2 3 4 5 6 17 18 19 21 22 262
 *   two push-button registrars: 2 257; none: 2 258; no registrar of the
 *   PIN's BSSID or SSID: 2 513.
 * Once a session succeeded the profile query answers the registrar's
 * credentials and the access-point channel query its channel; otherwise the
 * profile query answers an empty list and the channel query fails. Without a
 * session the status is 1 (idle). The hardware push-button query answers 1
 * once per press.
 * The station as registrar (the session's VdWpsConfig ends with the role
 * byte 2, and the station set credentials to hand out before the session's
 * first status query): the access point of the PIN session is the enrollee; it checks
 * the station's PIN against its own (its label) and takes the credentials
 * the station set with VN_OID_802_11_WPS_SET_PROFIL / VN_OID_WSC_SET_PROFILE:
 *   success: 2 3 4 5 6 17 34 35 37 38 39 40 41 42 43 15
 *   wrong PIN: 2 3 4 5 6 17 34 35 37 38 262
 * Then the profile query answers the credentials the station handed out,
 * and NIVEXSIM_IOCTL_WPS_TAKEN the ones a registrar (by its order of
 * addition) took. */
#define NIVEXSIM_IOCTL_WPS_REGISTRAR NIVEXSIM_CTL(0x40) /* in: NivexSimWpsRegistrar */
#define NIVEXSIM_IOCTL_WPS_BUTTON NIVEXSIM_CTL(0x41)    /* in: NivexSimWpsButton */

#define NIVEXSIM_MAX_REGISTRARS 4 /* registrars per adapter */
#define NIVEXSIM_WPS_LIST_BYTES 996 /* a VdWpsProfileList */

typedef struct NivexSimWpsRegistrar {
    unsigned int Adapter;
    unsigned int SsidLength;
    unsigned char Ssid[32];
    unsigned char Bssid[8];    /* the first six bytes */
    unsigned int PushButton;   /* 1: its push button is pressed */
    unsigned char Pin[8];      /* the PIN it expects, eight digits */
    unsigned int Channel;
    unsigned char Credentials[NIVEXSIM_WPS_LIST_BYTES]; /* the VdWpsProfileList it hands out, as given */
} NivexSimWpsRegistrar;

/* in: NivexSimWpsTaken; out: NIVEXSIM_WPS_LIST_BYTES, the VdWpsProfileList
 * the access point took as enrollee (all zero before). */
#define NIVEXSIM_IOCTL_WPS_TAKEN NIVEXSIM_CTL(0x42)

typedef struct NivexSimWpsTaken {
    unsigned int Adapter;
    unsigned int Registrar; /* in the order they were added */
} NivexSimWpsTaken;

/* Presses the adapter's own push button: a push-button session starts. */
typedef struct NivexSimWpsButton {
    unsigned int Adapter;
} NivexSimWpsButton;

/* ---- the adapter's settings tables --------------------------------------
 * Country region (query 4 bytes): bits 0-6 the 2.4 GHz region, 8-14 the
 * 5 GHz one, bits 7 and 15 the bands' locks, bits 16-23 and 24-31 the
 * highest region of each band (0: no limit). A set (exactly 4 bytes) changes
 * the region of each unlocked band and keeps the rest of the word; one above
 * a band's highest region is refused.
 * Hardware registers (query: a 12-byte VdHwRegister whose Type and Offset the
 * caller filled): the values NIVEXSIM_IOCTL_SET_REGISTER preset; an EEPROM
 * word (Type 3) not preset reads 0xFFFF, as unprogrammed; other types fail.
 * A value a test preset under the identifier answers instead, as given.
 * Direct links (query: the 48-byte table of four VdDlsEntry; set: one
 * 12-byte entry): Valid 1 sets up a link with a unicast peer other than the
 * adapter itself, or changes its timeout; Valid 0 tears the peer's link
 * down. A link is established (Status 2) while the adapter is connected,
 * else waiting (1). A full table refuses a new peer.
 * Block Ack (query: the 3076-byte BaTableRecord; add: a 14-byte
 * VdAddBaRequest): a window of 1 to 255 adds or renews the agreement of the
 * TID (0 to 7) with the peer on its side (Direction 0 originator, 1
 * recipient); window 0 ends that TID's agreement, or every agreement with
 * the peer on that side when AllTids is 1. An add needs the adapter
 * connected, the peer being its access point. The capability record (8
 * bytes) is kept as set.
 * Direct links and agreements end when the link goes down. */
#define NIVEXSIM_IOCTL_SET_REGISTER NIVEXSIM_CTL(0x50) /* in: NivexSimRegister */

#define NIVEXSIM_OID_COUNTRY_REGION_XP 0x0D710107u
#define NIVEXSIM_OID_COUNTRY_REGION_VISTA 0xFF0C0003u
#define NIVEXSIM_OID_EEPROM_VERSION_XP 0x0D710119u
#define NIVEXSIM_OID_EEPROM_VERSION_VISTA 0xFF0C0004u
#define NIVEXSIM_OID_PHY_MODE_XP 0x0D71010Cu
#define NIVEXSIM_OID_PHY_MODE_VISTA 0xFF0C0002u
#define NIVEXSIM_OID_HT_PHY_MODE_XP 0x0D71013Bu
#define NIVEXSIM_OID_HT_PHY_MODE_VISTA 0xFF0C0028u
#define NIVEXSIM_OID_HW_REGISTER_XP 0x0D710105u
#define NIVEXSIM_OID_HW_REGISTER_VISTA 0xFF0C0008u
#define NIVEXSIM_OID_DLS_PARAM_XP 0x0D710132u
#define NIVEXSIM_OID_DLS_PARAM_VISTA 0xFF710132u
#define NIVEXSIM_OID_BA_TABLE_XP 0x0D710138u
#define NIVEXSIM_OID_BA_TABLE_VISTA 0xFF0C0025u
#define NIVEXSIM_OID_BA_CAP_XP 0x0D710137u
#define NIVEXSIM_OID_BA_CAP_VISTA 0xFF0C0026u

#define NIVEXSIM_MAX_REGISTERS 16 /* preset registers per adapter */
#define NIVEXSIM_EEPROM 3u        /* VdHwRegister.Type of the EEPROM */

typedef struct NivexSimRegister {
    unsigned int Adapter;
    unsigned int Type;
    unsigned int Offset;
    unsigned int Value;
} NivexSimRegister;

#endif
