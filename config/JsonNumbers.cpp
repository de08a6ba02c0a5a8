/*
 * Accepts a JSON number as an int only when nothing is lost: 3.0 gives 3, 3.5 the fallback.
 */
#include "JsonNumbers.h"

#include <cmath>
#include <limits>

int wholeNumberOr(const QJsonValue& value, int fallback)
{
  if (!value.isDouble())
    return fallback;
  const double number = value.toDouble();
  // The range is checked before the cast, which is undefined outside it.
  if (std::floor(number) != number || number < std::numeric_limits<int>::min()
      || number > std::numeric_limits<int>::max())
    return fallback;
  return static_cast<int>(number);
}
