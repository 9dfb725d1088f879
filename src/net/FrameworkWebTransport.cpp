/*
 * Translates between the framework's web types and the platform's HTTP types in both directions,
 * and runs delayed functions as engine routines. Post converts the form, sends it and converts the
 * response on completion.
 */
#include "net/FrameworkWebTransport.h"

#include "engine/Routine.h"
#include "engine/Runtime.h"

namespace {

// Both parameters are taken by value because the coroutine outlives the call that started it; a
// reference could dangle by the time the wait ends.
engine::Routine RunAfter(float seconds, std::function<void()> fn) {
    co_await engine::WaitForSeconds(seconds);
    fn();
}

}  // namespace

platform::HttpForm FrameworkWebTransport::ToHttpForm(const Ostrel::WebForm& form) {
    platform::HttpForm out;
    for (const Ostrel::WebForm::Field& field : form.fields) {
        if (field.binary) {
            out.AddBinaryData(field.name, field.data, field.fileName, field.contentType);
        } else {
            out.AddField(field.name, field.text);
        }
    }
    return out;
}

Ostrel::WebReply FrameworkWebTransport::ToWebReply(const platform::HttpResponse& response) {
    Ostrel::WebReply reply;
    reply.error = response.error;
    reply.headers = response.headers;
    reply.body = response.body;
    return reply;
}

void FrameworkWebTransport::Post(const std::string& url, const Ostrel::WebForm& form,
                                 std::function<void(const Ostrel::WebReply&)> done) {
    platform::HttpRequest request = platform::HttpRequest::Post(url, ToHttpForm(form));
    request.connectTimeout = connectTimeout;
    request.totalTimeout = requestTimeout;
    // Chosen at each Post, so the shared transport is looked up only when none was injected.
    auto transport = transport_ ? transport_ : platform::Http::SharedTransport();
    platform::Http::AttachToFrameLoop();
    transport->Send(std::move(request),
                    [done = std::move(done)](const platform::HttpResponse& response) {
                        done(ToWebReply(response));
                    });
}

void EngineGameTimer::After(double gameSeconds, std::function<void()> fn) {
    engine::Runtime::Get().StartRoutine(RunAfter(static_cast<float>(gameSeconds), std::move(fn)));
}
