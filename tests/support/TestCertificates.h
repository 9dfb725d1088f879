#pragma once

#include <string>
#include <vector>

namespace testsupport {

// A throw-away authority and a server certificate it signed, made at run time (no key is ever
// committed). PEM texts.
struct TestCertificates {
    std::string authorityPem;
    std::string serverCertificatePem;
    std::string serverKeyPem;
};

// The server certificate carries the given names and addresses (subjectAltName).
TestCertificates MakeTestCertificates(const std::vector<std::string>& dnsNames = {"localhost"},
                                      const std::vector<std::string>& addresses = {"127.0.0.1"});

}  // namespace testsupport
