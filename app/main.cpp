// firestation: the desktop program. Placeholder until the game's start lands.
int main() { return 0; }
