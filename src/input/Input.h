#pragma once
// Input: the input task on OIS and the input-focus protocol.
#include "input/InputTask.h"
