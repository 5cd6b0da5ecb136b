/* A library placed under the outside library's file name that has none of
   its exports. */
int KtCommDataStandIn(void) { return 0; }
