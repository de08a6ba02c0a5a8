#include "AppResources.h"

#include <QtGlobal>

// Outside any namespace, as the resource initialiser requires.
static void initResourcesOnce() { Q_INIT_RESOURCE(resources); }

void initAppResources()
{
  static const bool done = (initResourcesOnce(), true);
  Q_UNUSED(done);
}
