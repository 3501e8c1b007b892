/* The floor of every start-up: a program that does nothing, started as the
   start-up benchmark starts kurvato. */
int main(void) {
  return 0;
}
