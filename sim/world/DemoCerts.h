// Certificates for the demonstration world and the tests of its 802.1X
// networks, made with crypt32 in the current user's stores: a test
// authority for "ROOT" and client certificates for "MY", each client
// certificate with its private key in a key container of its own.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace demoworld {

struct DemoCertificate {
    std::string subject;       // the common name
    std::wstring friendlyName; // empty: none
    int notAfterYear = 2040;   // valid until the 1st of January of that year
    bool withKey = false;      // a private key in the container "<subject> key"
};

// Makes the self-signed certificate and adds it to the current user's
// store of that name; its SHA-1 thumbprint (20 bytes). False with the
// reason when crypt32 refused a step.
bool AddCertificate(const char* store, const DemoCertificate& certificate, std::vector<uint8_t>* thumbprint,
                    std::string* error);

// Takes the certificate of that thumbprint out of the store, and its key
// container with it; true when it is gone.
bool RemoveCertificate(const char* store, const std::vector<uint8_t>& thumbprint);

// Takes every certificate of that common name out of the store (those a
// run stopped half-way left); how many went.
int RemoveCertificatesNamed(const char* store, const std::string& subject);

// The run's certificates: "Vandek Test CA" in "ROOT", and "alice" and
// "alice (laptop)" with their keys in "MY".
bool AddDemoCertificates(std::string* error);

}  // namespace demoworld
