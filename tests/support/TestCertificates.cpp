/*
 * Builds a self-signed authority and a server certificate signed by it, using OpenSSL, and returns
 * both with the server's key as PEM text. MakeTestCertificates makes a key, fills a certificate
 * through NewCertificate and AddExtension, signs it, and does the same for the server. The
 * authority comes first because the server's issuer name and authority key identifier are taken
 * from it. Steps that go through Check throw std::runtime_error when they fail.
 */
#include "support/TestCertificates.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace testsupport {

namespace {

template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;

void Check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test certificates: ") + what);
}

Key NewKey() {
    Key key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key generation");
    return key;
}

// For the self-signed authority, issuer and cert are the same object. The context lets values such
// as "hash" and "keyid" read from these two certificates.
void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    Check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    // X509_add_ext stored a copy, so the original is freed here.
    X509_EXTENSION_free(ext);
}

Cert NewCertificate(EVP_PKEY* key, const std::string& commonName) {
    Cert cert(X509_new());
    // The encoded version counts from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    Check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    // With the top bit clear (0xff becomes 0x7f), the serial is a positive DER integer of at most
    // 16 bytes.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // Starting an hour ago lets a peer whose clock runs a little behind accept the certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                               0);
    return cert;
}

std::string Pem(const std::function<int(BIO*)>& write) {
    BIO* bio = BIO_new(BIO_s_mem());
    Check(write(bio) == 1, "PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // data points into the BIO's own memory, so the text is copied before BIO_free.
    std::string text(data, static_cast<size_t>(size));
    BIO_free(bio);
    return text;
}

}  // namespace

TestCertificates MakeTestCertificates(const std::vector<std::string>& dnsNames,
                                      const std::vector<std::string>& addresses) {
    Key authorityKey = NewKey();
    Cert authority = NewCertificate(authorityKey.get(), "Arena test authority");
    X509_set_issuer_name(authority.get(), X509_get_subject_name(authority.get()));
    AddExtension(authority.get(), authority.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(authority.get(), authority.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(authority.get(), authority.get(), NID_subject_key_identifier, "hash");
    // The signature covers the fields as they stand, so it comes after the last extension.
    // X509_sign returns the signature's size, or 0 on failure.
    Check(X509_sign(authority.get(), authorityKey.get(), EVP_sha256()) > 0, "signing");

    Key serverKey = NewKey();
    // At least one of the two lists must hold an entry, as front() needs one.
    const std::string commonName = dnsNames.empty() ? addresses.front() : dnsNames.front();
    Cert server = NewCertificate(serverKey.get(), commonName);
    X509_set_issuer_name(server.get(), X509_get_subject_name(authority.get()));
    std::string alt;
    for (const auto& name : dnsNames)
        alt += (alt.empty() ? "" : ",") + std::string("DNS:") + name;
    for (const auto& address : addresses)
        alt += (alt.empty() ? "" : ",") + std::string("IP:") + address;
    AddExtension(server.get(), authority.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(server.get(), authority.get(), NID_key_usage, "critical,digitalSignature");
    AddExtension(server.get(), authority.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(server.get(), authority.get(), NID_subject_key_identifier, "hash");
    // Copies the authority's subject key identifier, which therefore has to be set already.
    AddExtension(server.get(), authority.get(), NID_authority_key_identifier, "keyid:always");
    if (!alt.empty())
        AddExtension(server.get(), authority.get(), NID_subject_alt_name, alt);
    Check(X509_sign(server.get(), authorityKey.get(), EVP_sha256()) > 0, "signing");

    TestCertificates out;
    out.authorityPem = Pem([&](BIO* b) { return PEM_write_bio_X509(b, authority.get()); });
    out.serverCertificatePem = Pem([&](BIO* b) { return PEM_write_bio_X509(b, server.get()); });
    // No cipher is passed, so the key is written unencrypted and loads without a password.
    out.serverKeyPem = Pem([&](BIO* b) {
        return PEM_write_bio_PrivateKey(b, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    return out;
}

}  // namespace testsupport
