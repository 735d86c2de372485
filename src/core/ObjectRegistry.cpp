/*
 * Defines the id counter all registry kinds share and its mutex.
 */
#include "core/ObjectRegistry.h"

uint32_t ObjectRegistryNextId = 0;
std::mutex ObjectRegistryMutex;
