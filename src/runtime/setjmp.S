// setjmp and longjmp for the Microsoft calling convention, in which rsi, rdi and xmm6 to xmm15 also survive a call.
// FreeType reports errors through them. The buffer comes in rcx.

        .intel_syntax noprefix

        .set STACK_POINTER, 0
        .set RETURN_ADDRESS, 8
        .set REGISTERS, 16

// Applies one macro to each preserved general register and another to each vector register, with its offset.
        .macro each_register general, vector
        .set slot, REGISTERS
        .irp register, rbx, rbp, rsi, rdi, r12, r13, r14, r15
        \general \register
        .set slot, slot + 8
        .endr
        .irp register, xmm6, xmm7, xmm8, xmm9, xmm10, xmm11, xmm12, xmm13, xmm14, xmm15
        \vector \register
        .set slot, slot + 16
        .endr
        .endm

        .macro save_general register
        mov [rcx + slot], \register
        .endm
        .macro save_vector register
        movups [rcx + slot], \register
        .endm
        .macro load_general register
        mov \register, [rcx + slot]
        .endm
        .macro load_vector register
        movups \register, [rcx + slot]
        .endm

        .text
        .globl setjmp
setjmp:
        each_register save_general, save_vector
        lea rax, [rsp + 8]
        mov [rcx + STACK_POINTER], rax
        mov rax, [rsp]
        mov [rcx + RETURN_ADDRESS], rax
        xor eax, eax
        ret

        .globl longjmp
longjmp:
        each_register load_general, load_vector
        mov eax, 1                      // setjmp never returns 0 a second time.
        test edx, edx
        cmovnz eax, edx
        mov rsp, [rcx + STACK_POINTER]
        jmp [rcx + RETURN_ADDRESS]
