// Placeholder entry; the real command line arrives with the platform core.
int main() { return 0; }
