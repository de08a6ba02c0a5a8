#include "DirectionInputValidator.h"

QValidator::State DirectionInputValidator::validate(QString& input, int& /*pos*/) const
{
  const QString text = input.trimmed();
  if (text == QLatin1String("-1") || text == QLatin1String("0") || text == QLatin1String("1"))
    return Acceptable;
  // A lone sign may still become -1; "+1" is refused, so "+" can only be deleted.
  if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("+"))
    return Intermediate;
  return Invalid;
}
