#include "server/http/GatewayForm.h"

namespace server {

namespace {

// Class and method names are plain identifiers: letters and digits, a letter first.
bool IsName(const std::string& s) {
    if (s.empty() || s.size() > 64) {
        return false;
    }
    auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!alpha(s[0])) {
        return false;
    }
    for (char c : s) {
        if (!alpha(c) && !(c >= '0' && c <= '9')) {
            return false;
        }
    }
    return true;
}

// A field name as it may appear in an error text and the log: short, printable ASCII only.
std::string Shown(const std::string& name) {
    std::string out;
    for (char c : name.substr(0, 32)) {
        out.push_back(c >= 0x20 && c < 0x7F ? c : '?');
    }
    return out;
}

}  // namespace

GatewayForm ParseGatewayForm(std::vector<FormPart> parts, const FormLimits& limits) {
    if (parts.size() > limits.maxParts) {
        throw FormError("too many form parts");
    }
    GatewayForm form;
    int targets = 0;
    int methods = 0;
    int appNames = 0;
    for (const FormPart& part : parts) {
        if (part.name == "data") {
            if (form.data) {
                throw FormError("more than one \"data\" part");
            }
            if (part.content.size() > limits.maxDataBytes) {
                throw FormError("the \"data\" part is too large");
            }
            form.data = core::Bytes(part.content.begin(), part.content.end());
            continue;
        }
        if (part.content.size() > limits.maxTextBytes) {
            throw FormError("the field \"" + Shown(part.name) + "\" is too long");
        }
        if (part.name == "t") {
            ++targets;
            form.target = part.content;
        } else if (part.name == "m") {
            ++methods;
            form.method = part.content;
        } else if (part.name == "u_app_param") {
            if (appNames > 0 && part.content != form.appName) {
                throw FormError("the two \"u_app_param\" fields differ");
            }
            ++appNames;
            form.appName = part.content;
        } else {
            throw FormError("unexpected form field \"" + Shown(part.name) + "\"");
        }
    }
    if (targets != 1 || methods != 1) {
        throw FormError("the form needs exactly one \"t\" and one \"m\"");
    }
    if (appNames > 2) {
        throw FormError("too many \"u_app_param\" fields");
    }
    if (!IsName(form.target) || !IsName(form.method)) {
        throw FormError("\"t\" and \"m\" must be plain names");
    }
    form.parts = std::move(parts);
    return form;
}

}  // namespace server
