// The start-up download against the local server with the full game content: the reply's
// decoding, the hand-over to the client's tables, and the whole round trip as the client runs
// it (request, server, loopback HTTP, decoding, tables), against the local server's library.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/scene/Assets.h"
#include "net/DataLoader.h"
#include "net/QGateway.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "serializer/Serializer.h"
#include "server/LocalServer.h"
#include "server/commands/DataLoaderCommands.h"

namespace {

// One local server with the content, one account, and a client shell (game manager, player
// data, gateway) pointed at it; built on first use and kept for every case.
class StartupBench {
public:
    static StartupBench& Get() {
        static StartupBench bench;
        return bench;
    }

    // The reply's bytes as the gateway sends them.
    const core::Bytes& replyBytes() const { return replyBytes_; }

    // One whole download as the client runs it; false when it did not end Loaded.
    bool Download() {
        DataLoader loader;
        loader.Load();
        while (loader.GetState() == DataLoaderState::Loading) {
            engine::Runtime::Get().Step(1.0 / 60);
            platform::Http::Transport().Wait(1);
        }
        return loader.GetState() == DataLoaderState::Loaded;
    }

private:
    StartupBench() {
        core::Log::SetMinimumLevel(core::LogLevel::Warning);
        char pattern[] = "/tmp/arena-startup-bench-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        platform::Files::SetPersistentDataPath(pattern);
        platform::Device::OverrideDevelopmentBuild(false);

        const std::string contentDir = (engine::Assets::SourceDir() / "content").string();
        server::ServerOptions options;
        options.contentDir = contentDir;
        server_ = std::make_unique<server::LocalServer>(options);
        auto content = server::StartupContent::Load(contentDir);
        content->adjustDefines = [this](core::Table& d) { server_->ApplySocketDefines(d); };
        server::RegisterDataLoaderCommands(server_->gateway(), content);
        server_->Start("127.0.0.1", 0);
        const auto account = server_->CreateAccount("bench");

        engine::Runtime::Get().CreateScene("Bench", 0);
        auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        auto site = std::make_shared<ConfigSite>();
        site->url_root = server_->rootUrl();
        manager->config = site;
        engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
        QGateway::InitGateway(server_->rootUrl(), "gateway/", "gateway.php", "arena-bench");
        QGateway::SetDeviceID(account.token);

        core::Table args;
        args.Set("device_id", account.token);
        args.Set("version", manager->GetAppVersion());
        const server::CommandOutcome outcome = server_->gateway().Execute(server::CommandRequest{
            "DataLoader", "getAllData", std::make_shared<core::Table>(args)});
        replyBytes_ = Ostrel::Serializer().Encode(outcome.reply.ToValue(outcome.sections));
        if (!Download()) {
            throw std::runtime_error("the start-up download failed");
        }
    }

    std::unique_ptr<server::LocalServer> server_;
    core::Bytes replyBytes_;
};

void BM_StartupDecode(benchmark::State& state) {
    const core::Bytes& bytes = StartupBench::Get().replyBytes();
    for (auto _ : state) {
        core::Value reply = Ostrel::Serializer().Decode(bytes);
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["reply_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_StartupDecode)->Unit(benchmark::kMillisecond);

// The tables change the sections they receive (receipt stamps), so each pass gets a fresh
// decoding, outside the measured time.
void BM_StartupTables(benchmark::State& state) {
    const core::Bytes& bytes = StartupBench::Get().replyBytes();
    for (auto _ : state) {
        state.PauseTiming();
        const core::Value reply = Ostrel::Serializer().Decode(bytes);
        DataLoader loader;
        state.ResumeTiming();
        loader.OnDataReceived(reply);
        if (loader.GetState() != DataLoaderState::Loaded) {
            state.SkipWithError(loader.GetFailure().c_str());
            return;
        }
    }
}
BENCHMARK(BM_StartupTables)->Unit(benchmark::kMillisecond);

void BM_StartupDownload(benchmark::State& state) {
    StartupBench& bench = StartupBench::Get();
    for (auto _ : state) {
        if (!bench.Download()) {
            state.SkipWithError("the download failed");
            return;
        }
    }
}
BENCHMARK(BM_StartupDownload)->Unit(benchmark::kMillisecond);

}  // namespace
