// main.cpp -- process entry of the SDL build: runs the game and returns its status
#include "game/game_main.h"

int main() { return GameMain(); }
