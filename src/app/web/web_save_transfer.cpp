/*
 * Connects the settings panel's save buttons to the browser through small JavaScript functions.
 * Export runs straight through, from the progress singleton to a download. Import comes in two
 * halves: the button only opens the file picker, and once the browser has read the chosen file the
 * page calls the exported C function with its text. That call either ends in a refusal note or
 * goes on to the leaving hook and the reload.
 */
#include "app/web/web_save_transfer.h"

#include <emscripten/emscripten.h>

#include <exception>
#include <string>

#include "app/save_import.h"
#include "engine/core/log.h"
#include "progress/user_progress.h"
#include "ui/common/text_keys.h"
#include "ui/hud/hud.h"
#include "ui/overlays/system_message.h"
#include "ui/settings/save_transfer.h"

namespace facet::app {

namespace {

constexpr float kRefusalSeconds = 6.0f;

// The import arrives later through a plain C function that can carry no captures, so the hook is
// kept in a static that outlives the install call.
std::function<void()>& leavingHook() {
    static std::function<void()> hook;
    return hook;
}

// clang-format off
EM_JS(void, facet_download_text, (const char* name, const char* text), {
    const url = URL.createObjectURL(new Blob([UTF8ToString(text)], {type: "application/json"}));
    const a = document.createElement("a");
    a.href = url;
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
});

// The page's hidden file input; its file comes back through facet_web_import_save.
EM_JS(void, facet_pick_save_file, (), {
    const input = document.getElementById("save-transfer");
    if (!input)
        return;
    input.value = "";
    input.onchange = () => {
        const file = input.files && input.files[0];
        if (file)
            file.text().then((text) => Module.ccall("facet_web_import_save", null, ["string"], [text]));
    };
    input.click();
});

// Starts a flush, then looks every 50 ms until none is in progress; reloading earlier could drop
// the imported save before it reached IndexedDB.
EM_JS(void, facet_reload_when_stored, (), {
    const reload = () => {
        if (Module.facetFlushing && Module.facetFlushing())
            setTimeout(reload, 50);
        else
            location.reload();
    };
    Module.facetFlushStorage();
    reload();
});
// clang-format on

void ExportSave() {
    // The export reads the file, not the memory, so the current progress has to be written first.
    UserProgress::Instance().SaveToDisk();
    try {
        const std::string json = SaveFileJson(UserProgress::FilePath());
        facet_download_text("facet-save.json", json.c_str());
    } catch (const std::exception& e) {
        engine::Log::Error("save export: {}", e.what());
    }
}

void Refuse(const std::string& reason) {
    engine::Log::Error("save import refused: {}", reason);
    HUD* hud = HUD::Instance();
    // Without a HUD or its message overlay the refusal is only logged.
    if (hud != nullptr && hud->systemMessage != nullptr)
        hud->systemMessage->ShowNote(std::string(ui::text_keys::kSaveRefused), {{"reason", reason}},
                                     kRefusalSeconds);
}

}  // namespace

void InstallWebSaveTransfer(std::function<void()> leaving) {
    leavingHook() = std::move(leaving);
    SaveTransfer& transfer = SaveTransfer::Current();
    transfer.exportSave = ExportSave;
    transfer.importSave = [] { facet_pick_save_file(); };
}

}  // namespace facet::app

// The file the player picked, as text, from the page.
extern "C" EMSCRIPTEN_KEEPALIVE void facet_web_import_save(const char* text) {
    using namespace facet::app;
    // A returned value is the reason for refusing; an empty result lets the import go on.
    if (const auto refusal = ImportSaveJson(text != nullptr ? text : "")) {
        Refuse(*refusal);
        return;
    }
    facet::engine::Log::Info("save import: written; reloading to play it");
    if (leavingHook())
        leavingHook()();
    facet_reload_when_stored();
}
