#pragma once

#include <QJsonValue>

// The value as a 32-bit integer when it is a whole number within range;
// otherwise the fallback (also for a value that is no number).
int wholeNumberOr(const QJsonValue& value, int fallback);
