#include "server/http/WebFrontend.h"

#include <httplib.h>

#include "core/Log.h"
#include "serializer/Serializer.h"
#include "server/http/PullInfoPage.h"
#include "server/http/TextPage.h"

namespace server {

namespace {

constexpr const char* kBinary = "application/octet-stream";
constexpr const char* kPlainText = "text/plain; charset=utf-8";

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string UrlDecode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out.push_back(' ');
        } else if (s[i] == '%') {
            const int hi = i + 2 < s.size() ? HexDigit(s[i + 1]) : -1;
            const int lo = hi >= 0 ? HexDigit(s[i + 2]) : -1;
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

std::vector<FormPart> ReadParts(const httplib::Request& req, const httplib::ContentReader& reader,
                                const FormLimits& limits) {
    std::vector<FormPart> parts;
    const size_t bodyLimit = limits.maxDataBytes + limits.maxParts * (limits.maxTextBytes + 1024);
    if (req.is_multipart_form_data()) {
        size_t total = 0;
        std::string fault;
        const bool ok = reader(
            [&](const httplib::MultipartFormData& header) {
                if (parts.size() >= limits.maxParts) {
                    fault = "too many form parts";
                    return false;
                }
                parts.push_back(FormPart{header.name, header.filename, header.content_type, {}});
                return true;
            },
            [&](const char* data, size_t n) {
                total += n;
                if (total > bodyLimit) {
                    fault = "the form is too large";
                    return false;
                }
                parts.back().content.append(data, n);
                return true;
            });
        if (!ok) {
            throw FormError(fault.empty() ? "malformed multipart form" : fault);
        }
        return parts;
    }
    const std::string type = req.get_header_value("Content-Type");
    if (type.rfind("application/x-www-form-urlencoded", 0) != 0) {
        throw FormError("the gateway takes a multipart or URL-encoded form");
    }
    std::string body;
    const bool ok = reader([&](const char* data, size_t n) {
        if (body.size() + n > limits.maxParts * (limits.maxTextBytes * 3 + 64)) {
            return false;
        }
        body.append(data, n);
        return true;
    });
    if (!ok) {
        throw FormError("malformed or oversized form");
    }
    return ParseUrlEncoded(body);
}

// The decoded argument table, or the error object that answers the post.
std::optional<Reply> DecodeArguments(const GatewayForm& form, core::TablePtr& args) {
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

void SendText(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_header("NODECODE", "1");
    res.set_content(text, kPlainText);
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

void WebFrontend::Install(httplib::Server& http) {
    // The HTTP library refuses some requests itself (a multipart body it cannot read, depending on
    // how the bytes arrive; an unknown page): those get the same NODECODE text as our own refusals.
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.has_header("NODECODE") || !res.body.empty()) {
            return;
        }
        if (res.status == 400) {
            SendText(res, 400, "Bad request: the request could not be read");
        } else if (res.status == 404) {
            SendText(res, 404, "Not found");
        } else {
            SendText(res, res.status, "Error " + std::to_string(res.status));
        }
    });
    http.Post(settings_.gatewayPath, [this](const httplib::Request& req, httplib::Response& res,
                                            const httplib::ContentReader& reader) {
        GatewayForm form;
        try {
            form = ParseGatewayForm(ReadParts(req, reader, settings_.limits), settings_.limits);
        } catch (const FormError& e) {
            core::Log::Warning("server", std::string("gateway: refused a form: ") + e.what());
            SendText(res, 400, std::string("Bad request: ") + e.what());
            return;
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
        if (auto refusal = DecodeArguments(form, args)) {
            core::Log::Warning(
                "server", "gateway: " + form.target + "_" + form.method + ": " + refusal->text());
            outcome.reply = *refusal;
        } else {
            outcome = gateway_.Execute(CommandRequest{form.target, form.method, args});
        }

        const std::string session =
            outcome.accountId > 0 ? sessions_.ForAccount(outcome.accountId) : sessions_.Anonymous();
        res.set_header("Set-Cookie", Sessions::CookieHeader(session));
        if (outcome.reply.kind() == Reply::Kind::Text) {
            SendText(res, 200, outcome.reply.text());
            return;
        }
        if (outcome.reply.kind() == Reply::Kind::HttpStatus) {
            res.status = outcome.reply.code();
            res.set_content(outcome.reply.text(), kPlainText);
            return;
        }
        PushBoard::Taken taken;
        if (outcome.reply.CarriesSections()) {
            taken = gateway_.pushes().Take(outcome.accountId);
        }
        std::vector<PushedSection> sections = taken.All();
        sections.insert(sections.end(), outcome.sections.begin(), outcome.sections.end());
        try {
            Ostrel::Serializer serializer;
            const core::Bytes body = serializer.Encode(outcome.reply.ToValue(sections));
            res.status = 200;
            res.set_content(reinterpret_cast<const char*>(body.data()), body.size(), kBinary);
        } catch (const std::exception& e) {
            gateway_.pushes().Restore(outcome.accountId, std::move(taken.queued));
            core::Log::Error("server", "gateway: " + form.target + "_" + form.method +
                                           ": the reply does not encode: " + e.what());
            Ostrel::Serializer serializer;
            const core::Bytes body = serializer.Encode(
                Reply::Error(reply_code::kInternal, "Internal server error").ToValue());
            res.status = 200;
            res.set_content(reinterpret_cast<const char*>(body.data()), body.size(), kBinary);
        }
    });

    http.Get("/i18n/toXML.php", [this](const httplib::Request& req, httplib::Response& res) {
        std::vector<std::filesystem::path> folders;
        if (!settings_.staticDir.empty()) {
            folders.push_back(std::filesystem::path(settings_.staticDir) / "i18n");
        }
        if (!settings_.textsDir.empty()) {
            folders.push_back(settings_.textsDir);
        }
        const TextPage::Answer page = TextPage(folders).Serve(req.get_param_value("lang"));
        res.status = page.status;
        res.set_content(page.body, page.contentType);
    });

    http.Get("/pullinfo.php", [this](const httplib::Request& req, httplib::Response& res) {
        const PullInfoPage::Answer page =
            PullInfoPage(storage_, maintenance())
                .Serve(req.get_param_value("pid"), req.get_param_value("status"));
        res.status = page.status;
        res.set_content(page.body, page.contentType);
    });

    http.Get(R"(/pictures/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string relative = "pictures/" + std::string(req.matches[1]);
        const auto file = files_.Resolve(relative);
        const auto bytes = file ? files_.Read(relative) : std::nullopt;
        if (!bytes) {
            res.status = 404;
            res.set_content("Not Found", kPlainText);
            return;
        }
        res.set_content(*bytes, StaticFiles::ContentType(*file));
    });
}

}  // namespace server
