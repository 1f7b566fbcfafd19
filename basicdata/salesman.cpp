// The salesman form.
