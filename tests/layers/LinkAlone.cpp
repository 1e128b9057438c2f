// Linked with one layer's library alone, every unit of it; see CMakeLists.txt. Reaching main at
// all is what it shows.
int main() {
    return 0;
}
