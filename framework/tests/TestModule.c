/* A library the tests load at run time by absolute path. */
int KtTestAnswer(void) { return 42; }
