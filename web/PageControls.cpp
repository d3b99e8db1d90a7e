// The core's side of the web page: FormControls over the page's elements, and the functions the page's
// script calls. The page's elements are written from the control table at build time
// (tools/page_window.py over ControlTableJson); the script forwards every edit and Enter here, and draws
// what the handlers set through the js_* imports below.
// Every rule (range checks, marks, the Enter cycle, the selections) stays in FormHandlers and InputRules.
// The page's core is built without C++ exceptions, so that it runs in every engine with WebAssembly: the
// core hands a run-time error to ReportRunTimeError, which keeps its report for tarvel_error and leaves
// the core through the page's stop, a script exception that unwinds every frame of the core to the
// script's call that started the handler.

#include "core/form/ControlTable.h"
#include "core/form/FormHandlers.h"
#include "web/ControlTableJson.h"
#include "web/EmbeddedTableFiles.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

// The page's side, in page.js: element texts, visibility, focus and selection, by control name.
EM_JS(char *, js_text, (const char *name), {
    const text = Module.tarvelPage.text(UTF8ToString(name));
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// The decimal separator of the browser's language, asked for once, when the core first needs it.
EM_JS(char *, js_decimal_separator, (), {
    const separator = Module.tarvelPage.decimalSeparator();
    const size = lengthBytesUTF8(separator) + 1;
    const copy = _malloc(size);
    stringToUTF8(separator, copy, size);
    return copy;
});
EM_JS(void, js_set_text, (const char *name, const char *text),
      { Module.tarvelPage.setText(UTF8ToString(name), UTF8ToString(text)); });
EM_JS(void, js_show, (const char *name, int shown), { Module.tarvelPage.show(UTF8ToString(name), Boolean(shown)); });
EM_JS(void, js_focus, (const char *name), { Module.tarvelPage.focus(UTF8ToString(name)); });
EM_JS(void, js_select, (const char *name, int start, int length),
      { Module.tarvelPage.select(UTF8ToString(name), start, length); });
EM_JS(void, js_stop, (), { Module.tarvelPage.stop(); });

namespace tarvel::web {
namespace {

std::string NameOf(Field field) { return std::string(FieldName(field)); }

class PageControls final : public FormControls {
public:
    std::string Text(Field field) const override
    {
        const std::unique_ptr<char, decltype(&std::free)> text(js_text(NameOf(field).c_str()), &std::free);
        return text ? std::string(text.get()) : std::string();
    }
    void SetText(Field field, std::string_view text) override
    {
        js_set_text(NameOf(field).c_str(), std::string(text).c_str());
    }
    void ShowLabel1(bool shown) override { js_show("Label1", shown ? 1 : 0); }
    void ShowLabel3(bool shown) override { js_show("Label3", shown ? 1 : 0); }
    void FocusField(Field field) override { js_focus(NameOf(field).c_str()); }
    void SelectText(Field field, int start, int length) override { js_select(NameOf(field).c_str(), start, length); }
    void ReportRunTimeError(std::string_view message) override;
};

struct Page {
    PageControls controls;
    std::optional<FormHandlers> handlers;
    std::string error; // the report of the last run-time error
    std::string tableJson;
};

Page &ThePage()
{
    static Page page; // the page has one window for its whole life, as the program has
    return page;
}

void PageControls::ReportRunTimeError(std::string_view message)
{
    ThePage().error = RunTimeErrorReport(message);
    js_stop();
    std::abort(); // the page's stop throws: never here
}

} // namespace
} // namespace tarvel::web

extern "C" {

// The control table, the window's caption, size, fonts and colours, as JSON.
EMSCRIPTEN_KEEPALIVE const char *tarvel_control_table()
{
    tarvel::web::Page &page = tarvel::web::ThePage();
    if (page.tableJson.empty())
        page.tableJson = tarvel::web::ControlTableJson();
    return page.tableJson.c_str();
}

// The load handler. The browser's language is asked for its decimal separator only when a figure is
// first read or written: its first number format is slow, and tables written with the point need none.
// Each handler answers 0; one that meets a run-time error does not return.
EMSCRIPTEN_KEEPALIVE int tarvel_load()
{
    tarvel::web::Page &page = tarvel::web::ThePage();
    page.handlers.emplace(page.controls, [] {
        const std::unique_ptr<char, decltype(&std::free)> separator(js_decimal_separator(), &std::free);
        return std::string(separator.get());
    });
    page.handlers->Load(tarvel::web::EmbeddedTableFiles(tarvel::web::PageTables));
    return 0;
}

// The change handler of the input field of that control name.
EMSCRIPTEN_KEEPALIVE int tarvel_field_changed(const char *name)
{
    tarvel::web::Page &page = tarvel::web::ThePage();
    if (const std::optional<tarvel::Field> field = tarvel::FieldNamed(name); field && page.handlers)
        page.handlers->FieldChange(*field);
    return 0;
}

// Command1's click handler: Enter anywhere in the window.
EMSCRIPTEN_KEEPALIVE int tarvel_command1_click()
{
    tarvel::web::Page &page = tarvel::web::ThePage();
    if (page.handlers)
        page.handlers->Command1Click();
    return 0;
}

EMSCRIPTEN_KEEPALIVE const char *tarvel_error() { return tarvel::web::ThePage().error.c_str(); }
}
