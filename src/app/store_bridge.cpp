#include "app/store_bridge.h"

#include "platform/app_exit.h"
#include "platform/prompt.h"
#include "platform/pump.h"
#include "platform/text.h"
#include "record_store/store_hooks.h"

#include <QCoreApplication>
#include <QLocale>

void installStoreBridge()
{
    StoreHooks hooks;
    hooks.prompt = [](const std::string& text, StoreHooks::Kind kind, StoreHooks::Buttons buttons) {
        Prompt::Kind promptKind = Prompt::Kind::Information;
        if (kind == StoreHooks::Kind::Warning)
            promptKind = Prompt::Kind::Warning;
        else if (kind == StoreHooks::Kind::Error)
            promptKind = Prompt::Kind::Error;
        const Prompt::Buttons promptButtons =
            buttons == StoreHooks::Buttons::OkCancel ? (Prompt::Ok | Prompt::Cancel) : Prompt::Ok;
        return Prompt::message(toQ(text), promptKind, promptButtons) == Prompt::Ok ? StoreHooks::Answer::Ok
                                                                                   : StoreHooks::Answer::Cancel;
    };
    hooks.translate = [](const char* text) { return fromQ(QCoreApplication::translate("TableStore", text)); };
    hooks.pump = [] { Pump::processEvents(); };
    hooks.exitProgram = [](int code) { AppExit::request(code); };
    const QString point = QLocale().decimalPoint();
    hooks.decimalSeparator = point.size() == 1 && point.at(0).unicode() < 0x80 ? static_cast<char>(point.at(0).unicode())
                                                                              : '.';
    setStoreHooks(std::move(hooks));
}
