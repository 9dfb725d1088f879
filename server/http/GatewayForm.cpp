/*
 * Reads a posted form in two steps and refuses what does not fit. ReadFormBody picks the multipart
 * or the URL-encoded parser by content type and splits the body into parts, with size limits that
 * depend on the encoding. ParseGatewayForm then takes those parts, checks field names, counts and
 * sizes, and fills a GatewayForm. Errors leave as exceptions: FormTooLarge for a body past its
 * limit, FormError for the other refusals, so a caller gets a complete form or none.
 */
#include "server/http/GatewayForm.h"

#include <cctype>

#include "core/HexText.h"

namespace server {

namespace {

std::string UrlDecode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out.push_back(' ');
        } else if (s[i] == '%') {
            // Both digits must lie inside the text: "%41" gives 4 * 16 + 1 = 65, the letter A,
            // while a trailing "%4" leaves hi at -1. A bad first digit makes lo negative as well,
            // so one check covers both.
            const int hi = i + 2 < s.size() ? core::hextext::Digit(s[i + 1]) : -1;
            const int lo = hi >= 0 ? core::hextext::Digit(s[i + 2]) : -1;
            if (lo < 0) {
                throw FormError("bad percent escape in the form");
            }
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// A post without a parameter arrives URL-encoded.
std::vector<FormPart> ParseUrlEncoded(std::string_view body) {
    std::vector<FormPart> parts;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string_view::npos) {
            end = body.size();
        }
        const std::string_view pair = body.substr(start, end - start);
        const size_t eq = pair.find('=');
        FormPart part;
        // Splitting comes before decoding, so an escaped "%26" or "%3D" inside a value does not
        // cut it. Without '=' eq is npos and the whole pair becomes the name, with empty content.
        part.name = UrlDecode(pair.substr(0, eq));
        part.content = eq == std::string_view::npos ? "" : UrlDecode(pair.substr(eq + 1));
        parts.push_back(std::move(part));
        // A trailing '&' ends the loop without another part. Two in a row give a part with an
        // empty name, which ParseGatewayForm refuses as an unexpected field.
        start = end + 1;
    }
    return parts;
}

// The boundary of a multipart form's Content-Type, empty when it is not one.
std::string MultipartBoundary(const std::string& type) {
    if (type.rfind("multipart/form-data", 0) != 0) {
        return {};
    }
    const size_t at = type.find("boundary=");
    if (at == std::string::npos) {
        return {};
    }
    // The 9 is the length of "boundary=". Later parameters are cut off at ';' before the quotes
    // are removed, so boundary="ab"; x=1 gives ab.
    std::string boundary = type.substr(at + 9);
    boundary = boundary.substr(0, boundary.find(';'));
    if (boundary.size() >= 2 && boundary.front() == '"' && boundary.back() == '"') {
        boundary = boundary.substr(1, boundary.size() - 2);
    }
    return boundary;
}

// A parameter of a part's Content-Disposition header (name="t"), empty when missing.
std::string DispositionParam(std::string_view header, std::string_view param) {
    size_t at = 0;
    while ((at = header.find(param, at)) != std::string_view::npos) {
        // A match counts only at the start of a parameter. In filename="a"; name="t", the search
        // for "name" first hits the end of "filename", sees the 'e' before it and moves on to the
        // real one.
        const bool starts = at == 0 || header[at - 1] == ' ' || header[at - 1] == ';';
        const size_t eq = at + param.size();
        if (starts && eq < header.size() && header[eq] == '=') {
            std::string_view value = header.substr(eq + 1);
            if (!value.empty() && value.front() == '"') {
                // The closing quote's index is one more than the length of the text: in "t" with
                // its quotes it is 2, so 1 character is taken. Without a closing quote the rest of
                // the header is the value.
                const size_t close = value.find('"', 1);
                return std::string(value.substr(
                    1, close == std::string_view::npos ? std::string_view::npos : close - 1));
            }
            return std::string(value.substr(0, value.find(';')));
        }
        at = eq;
    }
    return {};
}

bool StartsWithLetters(std::string_view line, std::string_view prefix) {
    if (line.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        // The cast is needed because std::tolower is undefined for negative values, which a plain
        // char above 0x7F can have.
        if (std::tolower(static_cast<unsigned char>(line[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

// The parts of a multipart form; FormError when it is malformed.
std::vector<FormPart> ParseMultipart(std::string_view body, const std::string& boundary,
                                     const FormLimits& limits, size_t bodyLimit) {
    const std::string dash = "--" + boundary;
    // The line break before a boundary belongs to the delimiter and not to the content. The first
    // boundary has none before it, which is why the body is checked against dash alone.
    const std::string delimiter = "\r\n" + dash;
    std::vector<FormPart> parts;
    size_t total = 0;
    if (body.rfind(dash, 0) != 0) {
        throw FormError("malformed multipart form");
    }
    size_t at = dash.size();
    while (true) {
        // Here at stands right behind a boundary: "--" closes the form, a line break opens another
        // part, and anything else is malformed. Bytes after the closing delimiter are not read.
        if (body.substr(at, 2) == "--") {
            return parts;  // the closing delimiter
        }
        if (body.substr(at, 2) != "\r\n") {
            throw FormError("malformed multipart form");
        }
        at += 2;
        const size_t headEnd = body.find("\r\n\r\n", at);
        if (headEnd == std::string_view::npos) {
            throw FormError("malformed multipart form");
        }
        // Checked before the next part is built: with maxParts 5, the header of a sixth part ends
        // the parse.
        if (parts.size() >= limits.maxParts) {
            throw FormError("too many form parts");
        }
        FormPart part;
        std::string_view head = body.substr(at, headEnd - at);
        bool named = false;
        while (!head.empty()) {
            // The blank line was left out of head, so its last line has no line break and lineEnd
            // is npos there; head then becomes empty and the loop ends.
            const size_t lineEnd = head.find("\r\n");
            const std::string_view line = head.substr(0, lineEnd);
            head =
                lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
            const size_t colon = line.find(':');
            std::string_view value =
                colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') {
                value.remove_prefix(1);
            }
            if (StartsWithLetters(line, "content-disposition:")) {
                part.name = DispositionParam(value, "name");
                part.filename = DispositionParam(value, "filename");
                // A part counts as named only with a "form-data" disposition and a name that is
                // not empty. Without such a header the flag stays false and the form is refused.
                named = value.rfind("form-data", 0) == 0 && !part.name.empty();
            } else if (StartsWithLetters(line, "content-type:")) {
                part.contentType = std::string(value);
            }
        }
        if (!named) {
            throw FormError("malformed multipart form");
        }
        const size_t contentAt = headEnd + 4;
        // The search starts right at the content, so an empty part is valid: its delimiter follows
        // the blank line directly and the length is 0.
        const size_t contentEnd = body.find(delimiter, contentAt);
        if (contentEnd == std::string_view::npos) {
            throw FormError("malformed multipart form");
        }
        // The sum covers the contents of all parts so far and is tested before the copy, so the
        // part that passes the limit is not copied.
        total += contentEnd - contentAt;
        if (total > bodyLimit) {
            throw FormTooLarge("the request body of more than " + std::to_string(bodyLimit) +
                               " bytes is too large (at most " + std::to_string(bodyLimit) +
                               " bytes)");
        }
        part.content = std::string(body.substr(contentAt, contentEnd - contentAt));
        parts.push_back(std::move(part));
        at = contentEnd + delimiter.size();
    }
}

}  // namespace

size_t FormBodyLimit(const FormLimits& limits) {
    // Leaves room for one full "data" part plus maxParts text fields with 1024 spare bytes each.
    // With 1000 data bytes, 5 parts and 100 text bytes this is 1000 + 5 * 1124 = 6620.
    return limits.maxDataBytes + limits.maxParts * (limits.maxTextBytes + 1024);
}

std::vector<FormPart> ReadFormBody(const std::string& contentType, std::string_view body,
                                   const FormLimits& limits) {
    // A multipart type without a usable boundary comes back empty, fails the URL-encoded test
    // below as well and ends in the FormError.
    if (const std::string boundary = MultipartBoundary(contentType); !boundary.empty()) {
        return ParseMultipart(body, boundary, limits, FormBodyLimit(limits));
    }
    if (contentType.rfind("application/x-www-form-urlencoded", 0) != 0) {
        throw FormError("the gateway takes a multipart or URL-encoded form");
    }
    // An escaped byte takes three characters, hence the factor 3. The limit does not include
    // maxDataBytes, so a "data" field sent this way has to fit the text allowance.
    const size_t encodedLimit = limits.maxParts * (limits.maxTextBytes * 3 + 64);
    if (body.size() > encodedLimit) {
        throw FormTooLarge("the URL-encoded form is too large (at most " +
                           std::to_string(encodedLimit) + " bytes)");
    }
    return ParseUrlEncoded(body);
}

namespace {

// Class and method names are plain identifiers: letters and digits, a letter first.
bool IsName(const std::string& s) {
    if (s.empty() || s.size() > 64) {
        return false;
    }
    // Plain ASCII ranges keep the answer independent of the locale, unlike std::isalpha.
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
            // "data" is handled before the text limit because it has a larger allowance of its
            // own, maxDataBytes; the continue skips the checks for text fields.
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
            // The field may come twice if both values agree. A different second value fails here,
            // and a third equal one fails the count after the loop.
            if (appNames > 0 && part.content != form.appName) {
                throw FormError("the two \"u_app_param\" fields differ");
            }
            ++appNames;
            form.appName = part.content;
        } else {
            throw FormError("unexpected form field \"" + Shown(part.name) + "\"");
        }
    }
    // Counting catches a missing field as well as a repeated one, which the assignments above
    // would let the last value win.
    if (targets != 1 || methods != 1) {
        throw FormError("the form needs exactly one \"t\" and one \"m\"");
    }
    if (appNames > 2) {
        throw FormError("too many \"u_app_param\" fields");
    }
    if (!IsName(form.target) || !IsName(form.method)) {
        throw FormError("\"t\" and \"m\" must be plain names");
    }
    // Moved last, since the loop above still reads the parts; target, method and appName are
    // copies and stay valid.
    form.parts = std::move(parts);
    return form;
}

}  // namespace server
