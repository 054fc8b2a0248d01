#pragma once

#include "generation/generation_error.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QString>

// A generator's failure as the message box shows it, in the language of the
// installed module (English without one).
inline QString GenerationErrorText(const GenerationError& error)
{
    if (error.empty())
        return {};
    const QString text = QCoreApplication::translate(GenerationError::kContext, error.text);
    return text.contains(QLatin1String("%1")) ? text.arg(toQ(error.subject)) : text;
}
