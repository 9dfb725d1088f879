#include "server/http/WebFrontend.h"

#include <charconv>

#include "core/HexText.h"
#include "core/Log.h"
#include "serializer/Serializer.h"
#include "server/http/PullInfoPage.h"
#include "server/http/TextPage.h"

namespace server {

namespace {

constexpr const char* kBinary = "application/octet-stream";
constexpr const char* kPlainText = "text/plain; charset=utf-8";

std::string UrlDecode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out.push_back(' ');
        } else if (s[i] == '%') {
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
        part.name = UrlDecode(pair.substr(0, eq));
        part.content = eq == std::string_view::npos ? "" : UrlDecode(pair.substr(eq + 1));
        parts.push_back(std::move(part));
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
        const bool starts = at == 0 || header[at - 1] == ' ' || header[at - 1] == ';';
        const size_t eq = at + param.size();
        if (starts && eq < header.size() && header[eq] == '=') {
            std::string_view value = header.substr(eq + 1);
            if (!value.empty() && value.front() == '"') {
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
    const std::string delimiter = "\r\n" + dash;
    std::vector<FormPart> parts;
    size_t total = 0;
    if (body.rfind(dash, 0) != 0) {
        throw FormError("malformed multipart form");
    }
    size_t at = dash.size();
    while (true) {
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
        if (parts.size() >= limits.maxParts) {
            throw FormError("too many form parts");
        }
        FormPart part;
        std::string_view head = body.substr(at, headEnd - at);
        bool named = false;
        while (!head.empty()) {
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
                named = value.rfind("form-data", 0) == 0 && !part.name.empty();
            } else if (StartsWithLetters(line, "content-type:")) {
                part.contentType = std::string(value);
            }
        }
        if (!named) {
            throw FormError("malformed multipart form");
        }
        const size_t contentAt = headEnd + 4;
        const size_t contentEnd = body.find(delimiter, contentAt);
        if (contentEnd == std::string_view::npos) {
            throw FormError("malformed multipart form");
        }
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

std::vector<FormPart> ReadParts(const HttpRequest& req, const FormLimits& limits) {
    const size_t bodyLimit = limits.maxDataBytes + limits.maxParts * (limits.maxTextBytes + 1024);
    const auto tooLarge = [bodyLimit](const std::string& size) {
        return FormTooLarge("the request body of " + size + " is too large (at most " +
                            std::to_string(bodyLimit) + " bytes)");
    };
    // A declared length says it before a byte is read.
    if (const std::string* declared = req.Header("Content-Length")) {
        size_t length = 0;
        const auto [end, ec] =
            std::from_chars(declared->data(), declared->data() + declared->size(), length);
        if (ec == std::errc::result_out_of_range ||
            (ec == std::errc() && end == declared->data() + declared->size() &&
             length > bodyLimit)) {
            throw tooLarge(*declared + " bytes");
        }
    }
    if (!req.bodyRead) {
        throw tooLarge("more than " + std::to_string(bodyLimit) + " bytes");
    }
    const std::string* typeHeader = req.Header("Content-Type");
    const std::string type = typeHeader ? *typeHeader : std::string();
    if (const std::string boundary = MultipartBoundary(type); !boundary.empty()) {
        return ParseMultipart(req.body, boundary, limits, bodyLimit);
    }
    if (type.rfind("application/x-www-form-urlencoded", 0) != 0) {
        throw FormError("the gateway takes a multipart or URL-encoded form");
    }
    const size_t encodedLimit = limits.maxParts * (limits.maxTextBytes * 3 + 64);
    if (req.body.size() > encodedLimit) {
        throw FormTooLarge("the URL-encoded form is too large (at most " +
                           std::to_string(encodedLimit) + " bytes)");
    }
    return ParseUrlEncoded(req.body);
}

// The decoded argument table, or the error object that answers the post.
std::optional<Reply> DecodeArguments(const GatewayForm& form, bool takesValue,
                                     core::TablePtr& args) {
    args = core::Table::Make();
    if (!form.data) {
        return std::nullopt;
    }
    const core::Bytes& bytes = *form.data;
    // Envelopes are the server's to send: the client never wraps a request, and the cipher's
    // shared key must not be driven by callers.
    if (bytes.size() >= 3 && (bytes[2] == 253 || bytes[2] == 254)) {
        return Reply::Error(reply_code::kBadRequest,
                            "Bad request body: envelopes are not accepted");
    }
    try {
        Ostrel::Serializer serializer;
        core::Value value = serializer.Decode(bytes);
        if (value.IsNull()) {
            return std::nullopt;
        }
        if (!value.IsTable() && takesValue) {
            args->Set("value", std::move(value));
            return std::nullopt;
        }
        if (!value.IsTable()) {
            return Reply::Error(reply_code::kBadRequest,
                                "Bad request body: the arguments are not a table");
        }
        args = value.AsTable();
        return std::nullopt;
    } catch (const std::exception& e) {
        return Reply::Error(reply_code::kBadRequest, std::string("Bad request body: ") + e.what());
    }
}

HttpResponse Text(int status, std::string text) {
    HttpResponse res;
    res.status = status;
    res.headers.emplace_back("NODECODE", "1");
    res.contentType = kPlainText;
    res.body = std::move(text);
    return res;
}

HttpResponse Page(int status, std::string body, std::string contentType) {
    HttpResponse res;
    res.status = status;
    res.contentType = std::move(contentType);
    res.body = std::move(body);
    return res;
}

HttpResponse Binary(const core::Bytes& body) {
    HttpResponse res;
    res.contentType = kBinary;
    res.body.assign(reinterpret_cast<const char*>(body.data()), body.size());
    return res;
}

}  // namespace

WebFrontend::WebFrontend(Gateway& gateway, Storage& storage, Settings settings)
    : gateway_(gateway),
      storage_(storage),
      settings_(std::move(settings)),
      files_(settings_.staticDir) {
    if (!settings_.staticDir.empty() && !files_.enabled()) {
        core::Log::Warning("server", "static folder \"" + settings_.staticDir +
                                         "\" is not a folder: static pages are off");
    }
}

void WebFrontend::SetMaintenance(const MaintenanceFlags& flags) {
    {
        std::lock_guard lock(mutex_);
        maintenance_ = flags;
    }
    if (!flags.Any()) {
        gateway_.pushes().ClearGlobal("maintenance");
        return;
    }
    auto bit = [](bool b) { return core::Value(b ? "1" : "0"); };
    gateway_.pushes().SetGlobal("maintenance",
                                core::Value::Table({{"all", bit(flags.all)},
                                                    {"game", bit(flags.game)},
                                                    {"social", bit(flags.social)},
                                                    {"mainmenu", bit(flags.mainmenu)},
                                                    {"webaccess", bit(flags.webaccess)}}));
}

MaintenanceFlags WebFrontend::maintenance() const {
    std::lock_guard lock(mutex_);
    return maintenance_;
}

void WebFrontend::SetFormObserver(std::function<void(const GatewayForm&)> observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

HttpResponse WebFrontend::Serve(const HttpRequest& req) {
    if (req.path == settings_.gatewayPath) {
        if (req.method != "POST") {
            return Text(404, "Not found");
        }
        return ServeGateway(req);
    }
    if (req.method != "GET") {
        return Text(404, "Not found");
    }
    if (req.path == "/i18n/toXML.php") {
        std::vector<std::filesystem::path> folders;
        if (!settings_.staticDir.empty()) {
            folders.push_back(std::filesystem::path(settings_.staticDir) / "i18n");
        }
        if (!settings_.textsDir.empty()) {
            folders.push_back(settings_.textsDir);
        }
        const TextPage::Answer page = TextPage(folders).Serve(req.Param("lang"));
        return Page(page.status, page.body, page.contentType);
    }
    if (req.path == "/pullinfo.php") {
        const PullInfoPage::Answer page =
            PullInfoPage(storage_, maintenance()).Serve(req.Param("pid"), req.Param("status"));
        return Page(page.status, page.body, page.contentType);
    }
    constexpr std::string_view kPictures = "/pictures/";
    if (req.path.size() > kPictures.size() && req.path.rfind(kPictures, 0) == 0) {
        const std::string relative = req.path.substr(1);
        const auto file = files_.Resolve(relative);
        const auto bytes = file ? files_.Read(relative) : std::nullopt;
        if (!bytes) {
            return Page(404, "Not Found", kPlainText);
        }
        return Page(200, *bytes, StaticFiles::ContentType(*file));
    }
    return Text(404, "Not found");
}

HttpResponse WebFrontend::ServeGateway(const HttpRequest& req) {
    GatewayForm form;
    try {
        form = ParseGatewayForm(ReadParts(req, settings_.limits), settings_.limits);
    } catch (const FormTooLarge& e) {
        core::Log::Warning("server", std::string("gateway: refused a form: ") + e.what());
        HttpResponse res = Text(413, std::string("Request too large: ") + e.what());
        // The rest of the body may not have been read: the connection cannot carry another
        // request.
        res.close = true;
        return res;
    } catch (const FormError& e) {
        core::Log::Warning("server", std::string("gateway: refused a form: ") + e.what());
        return Text(400, std::string("Bad request: ") + e.what());
    }
    std::function<void(const GatewayForm&)> observer;
    {
        std::lock_guard lock(mutex_);
        observer = observer_;
    }
    if (observer) {
        observer(form);
    }

    CommandOutcome outcome;
    core::TablePtr args;
    if (auto refusal = DecodeArguments(form, gateway_.TakesValue(form.target, form.method), args)) {
        core::Log::Warning("server",
                           "gateway: " + form.target + "_" + form.method + ": " + refusal->text());
        outcome.reply = *refusal;
    } else {
        outcome = gateway_.Execute(CommandRequest{form.target, form.method, args});
    }

    const std::string session =
        outcome.accountId > 0 ? sessions_.ForAccount(outcome.accountId) : sessions_.Anonymous();
    const auto withCookie = [&](HttpResponse res) {
        res.headers.emplace_back("Set-Cookie", Sessions::CookieHeader(session));
        return res;
    };
    if (outcome.reply.kind() == Reply::Kind::Text) {
        return withCookie(Text(200, outcome.reply.text()));
    }
    if (outcome.reply.kind() == Reply::Kind::HttpStatus) {
        return withCookie(Page(outcome.reply.code(), outcome.reply.text(), kPlainText));
    }
    PushBoard::Taken taken;
    if (outcome.reply.CarriesSections()) {
        taken = gateway_.pushes().Take(outcome.accountId);
    }
    std::vector<PushedSection> sections = taken.All();
    sections.insert(sections.end(), outcome.sections.begin(), outcome.sections.end());
    try {
        Ostrel::Serializer serializer;
        return withCookie(Binary(serializer.Encode(outcome.reply.ToValue(sections))));
    } catch (const std::exception& e) {
        gateway_.pushes().Restore(outcome.accountId, std::move(taken.queued));
        core::Log::Error("server", "gateway: " + form.target + "_" + form.method +
                                       ": the reply does not encode: " + e.what());
        Ostrel::Serializer serializer;
        return withCookie(Binary(serializer.Encode(
            Reply::Error(reply_code::kInternal, "Internal server error").ToValue())));
    }
}

}  // namespace server
