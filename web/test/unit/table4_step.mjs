// Table 4's first column as the programs send it to the picture, by the
// names of the step's message, with the inner words of the two products:
// the step the unit tests of the picture share.
export const TABLE4_STEP = {
  test: 3, block: '1', z: '00000007',
  inputs: { X: '00000002', Y: '00000003', V: '00000003', W: '00000003', M: '00000005',
    A: '00000004', B: '00000001', C: 'FFFFFFF7', D: 'FFFFFFFB' },
  results: { V_CYC: '00000006', E: '00000005', X_XOR_M: '00000007', Y_XOR_M: '00000006', F_ADD: '0000000B',
    G_ADD: '0000000C', F_OR: '0000000F', G_OR: '0000000D', F_AND: '00000007', G_AND: '00000009',
    X_MUL1: '00000031', Y_MUL2A: '00000036' },
  inner: {
    X_MUL1: { u: '00000000', l: '00000031', s: '00000031', car: '0' },
    Y_MUL2A: { u: '00000000', l: '00000036', d: '00000000', s: '00000036', car: '0' },
  },
};
