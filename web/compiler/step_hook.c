/* The step half of the exception and step runtime (build-runtime.mjs): the call that a program
   built to be stepped through makes at the start of each line of its own files. The stepper puts
   it there, into the linked program, and the page answers it. A program has the import only when
   it is linked with this function exported (a build to step through); other programs drop both. */
__attribute__((import_module("demos"), import_name("step"))) void demos_step(int step, int frame);

void demos_step_keep(int step, int frame) {
    demos_step(step, frame);
}
