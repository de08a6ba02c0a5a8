#pragma once

// Registers the icon and the notice text compiled into the shell library;
// needed once before they are read, as static libraries do not register
// their resources by themselves.
void initAppResources();
