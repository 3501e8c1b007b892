/*
 * Runs the shared program with the software Real Build, returning its exit status.
 */
#include "app/run_app.h"

int main(int argc, char** argv) {
  return kurvato::RunKurvato(kurvato::SoftwareRealBuild(), argc, argv);
}
