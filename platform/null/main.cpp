// main.cpp -- process entry of the null build: the whole game headless, played by the test hooks' input
#include "game/game_main.h"

int main() { return GameMain(); }
