/*
 * Routes each HTTP request to the gateway or to one of the GET pages and builds the response. A
 * gateway post is read into a form, decoded to an argument table, executed, and encoded back
 * together with the sections pushed to the account. The mutex guards the maintenance flags and the
 * form observer; both are copied out under it and used after it is released.
 */
#include "server/http/WebFrontend.h"

#include <charconv>
#include <thread>

#include "core/Log.h"
#include "serializer/Serializer.h"
#include "server/http/PullInfoPage.h"
#include "server/http/TextPage.h"

namespace server {

namespace {

constexpr const char* kBinary = "application/octet-stream";
constexpr const char* kPlainText = "text/plain; charset=utf-8";

// Checks the size twice before parsing: first the length the client declared, then whether the
// body was in fact read. Both failures throw FormTooLarge, which ServeGateway answers with 413.
std::vector<FormPart> ReadParts(const HttpRequest& req, const FormLimits& limits) {
    const size_t bodyLimit = FormBodyLimit(limits);
    const auto tooLarge = [bodyLimit](const std::string& size) {
        return FormTooLarge("the request body of " + size + " is too large (at most " +
                            std::to_string(bodyLimit) + " bytes)");
    };
    // A declared length says it before a byte is read.
    if (const std::string* declared = req.Header("Content-Length")) {
        size_t length = 0;
        const auto [end, ec] =
            std::from_chars(declared->data(), declared->data() + declared->size(), length);
        // A number too big for size_t is certainly over the limit. Text that is not wholly a
        // number, such as "12abc", is not judged here and falls to the bodyRead check below.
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
    return ReadFormBody(typeHeader ? *typeHeader : std::string(), req.body, limits);
}

// The decoded argument table, or the error object that answers the post.
std::optional<Reply> DecodeArguments(const GatewayForm& form, bool takesValue,
                                     core::TablePtr& args) {
    // Set before any return, so the caller has a usable empty table when the form has no data or
    // the data decodes to null.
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
        // A method that takes a bare value finds it under the key "value": a decoded 5 arrives as
        // {"value": 5}. A table is passed on as it is, even for such a method.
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
        // Malformed bytes make Decode throw; the exception ends here and becomes an ordinary error
        // reply, so the client still gets an encoded answer.
        return Reply::Error(reply_code::kBadRequest, std::string("Bad request body: ") + e.what());
    }
}

// Unlike Page, this marks the response with the NODECODE header, so the two are not
// interchangeable even for plain text.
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

// files_ is built from settings_, not from the parameter, which has been moved from by then. This
// relies on settings_ being declared before files_ in the class.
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

// Updates both ways the client learns of maintenance: the stored flags for the status poll and the
// global "maintenance" section for gateway replies. The section carries the strings "1" and "0",
// where the poll gives booleans. With every flag off the section is removed rather than sent as
// all zeros.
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
        // Built anew for each request, so a texts folder created while the server runs is found,
        // whereas files_ checks its root just once, at construction.
        const TextPage::Answer page = TextPage(folders).Serve(req.Param("lang"));
        return Page(page.status, page.body, page.contentType);
    }
    if (req.path == "/pullinfo.php") {
        const PullInfoPage::Answer page =
            PullInfoPage(storage_, maintenance()).Serve(req.Param("pid"), req.Param("status"));
        return Page(page.status, page.body, page.contentType);
    }
    constexpr std::string_view kPictures = "/pictures/";
    // The strict ">" sends a bare "/pictures/" on to the general 404 below.
    if (req.path.size() > kPictures.size() && req.path.rfind(kPictures, 0) == 0) {
        // Drops the leading slash, which would count as an empty segment and be refused:
        // "/pictures/a/b.png" becomes "pictures/a/b.png", relative to the static folder.
        const std::string relative = req.path.substr(1);
        const auto file = files_.Resolve(relative);
        const auto bytes = file ? files_.Read(relative) : std::nullopt;
        if (!bytes) {
            return Page(404, "Not Found", kPlainText);
        }
        // The type follows the resolved file, so a symbolic link gets the type of its target's
        // extension.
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
    // Comes after parsing and before execution: a refused form is answered at once, and a delayed
    // command also takes effect late.
    if (settings_.answerDelay.count() > 0) {
        std::this_thread::sleep_for(settings_.answerDelay);
    }
    std::function<void(const GatewayForm&)> observer;
    {
        std::lock_guard lock(mutex_);
        // Copied so that the call happens outside the lock. An observer that calls SetFormObserver
        // or maintenance() would otherwise block on a mutex this thread already holds.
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
        // The command is not run, but the refusal takes the same way out as any other reply,
        // cookie included.
        outcome.reply = *refusal;
    } else {
        outcome = gateway_.Execute(CommandRequest{form.target, form.method, args});
    }

    // Account ids are positive; an outcome without one gets an anonymous session.
    const std::string session =
        outcome.accountId > 0 ? sessions_.ForAccount(outcome.accountId) : sessions_.Anonymous();
    // Every return from here on goes through this, so each answer to a parsed form carries the
    // session cookie. The 413 and 400 answers above do not.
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
    // Pushes are taken just for a reply that can carry them; for other replies they stay on the
    // board for a later one.
    if (outcome.reply.CarriesSections()) {
        taken = gateway_.pushes().Take(outcome.accountId);
    }
    std::vector<PushedSection> sections = taken.All();
    // The board's sections come first, then those the command itself produced.
    sections.insert(sections.end(), outcome.sections.begin(), outcome.sections.end());
    try {
        Ostrel::Serializer serializer;
        return withCookie(Binary(serializer.Encode(outcome.reply.ToValue(sections))));
    } catch (const std::exception& e) {
        // The client never received these sections, so the queued ones go back for a later reply.
        // The command has already run and is not undone here.
        gateway_.pushes().Restore(outcome.accountId, std::move(taken.queued));
        core::Log::Error("server", "gateway: " + form.target + "_" + form.method +
                                       ": the reply does not encode: " + e.what());
        // The error goes out without sections, since one of them may be what failed to encode.
        Ostrel::Serializer serializer;
        return withCookie(Binary(serializer.Encode(
            Reply::Error(reply_code::kInternal, "Internal server error").ToValue())));
    }
}

}  // namespace server
