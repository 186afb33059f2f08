// The click sound 1000 that most click handlers play before anything else.
#pragma once

void PlayClickSound();
