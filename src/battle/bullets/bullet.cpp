#include "battle/bullets/bullet.hpp"

// The flight and the hits of the kinds come with the battle; the record is complete here.
