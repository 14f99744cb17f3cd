// A program's files as the site lists them and its messages carry them ([{ name, text }]), by
// name: name -> text, the form that the editors, the edit's store and the compiler's client take.
export const filesByName = (files) => Object.fromEntries(files.map((f) => [f.name, f.text]));
