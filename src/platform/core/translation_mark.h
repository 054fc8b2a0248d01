#pragma once

// Marks a text the user may see, for the translation tools, in code that knows
// no Qt; the text itself is unchanged. The definition is Qt's own, so Qt's
// header may come before or after this one.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
